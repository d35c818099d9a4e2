#pragma once
// The camera that follows the player's vehicle, on the object with the scene's main camera.
// View 0 chases the vehicle from behind and above; view 1 sits in the driver's seat.
//
// When created it reads the game's view-mode key (when one is set): the steering-wheel layout
// starts it in the first-person view, anything else keeps the view it was configured with.

#include <engine/core/Core.h>

#include <string>

namespace vehicle {

class VehicleCamera : public engine::Behaviour {
public:
    static constexpr int kChaseView = 0;
    static constexpr int kFirstPersonView = 1;

    int viewIndex = kChaseView;
    std::string viewModeKey;                // stored key of the control layout; empty: not read
    engine::Ref<engine::Object> target;     // the vehicle followed; the spawner sets it
    engine::Vec3 chaseOffset{0, 4.5f, -11}; // in the vehicle's space
    engine::Vec3 firstPersonOffset{0, 2.4f, 3.2f}; // the driver's eyes, in the vehicle's space

    void awake() override;
    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("viewIndex", viewIndex);
        v("viewModeKey", viewModeKey);
        v("target", target);
        v("chaseOffset", chaseOffset);
        v("firstPersonOffset", firstPersonOffset);
    }
};

} // namespace vehicle
