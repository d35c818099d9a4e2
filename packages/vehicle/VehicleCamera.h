#pragma once
// The camera that follows the player's vehicle, on the object with the scene's main camera.
// View 0 chases the vehicle from behind and above, trailing it smoothly round corners and
// over bumps; view 1 sits in the driver's seat, fixed to the vehicle.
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
    engine::Vec3 chaseOffset{0, 4.5f, -12}; // behind and above, in the vehicle's heading
    engine::Vec3 chaseLookAt{0, 1.5f, 0};   // what the chase view looks at, in the same frame
    float chaseSmoothing = 4;               // how quickly the chase view catches up, per second
    // The driver's eyes, in the vehicle's space: over the seat, behind the steering wheel.
    engine::Vec3 firstPersonOffset{-0.55f, 2.05f, 3.95f};

    void awake() override;
    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("viewIndex", viewIndex);
        v("viewModeKey", viewModeKey);
        v("target", target);
        v("chaseOffset", chaseOffset);
        v("chaseLookAt", chaseLookAt);
        v("chaseSmoothing", chaseSmoothing);
        v("firstPersonOffset", firstPersonOffset);
    }

private:
    void chase(const engine::Vec3& position, const engine::Quat& rotation, bool snap);

    const engine::Object* m_followed = nullptr; // to tell a new target from the one followed
    int m_lastView = -1;
};

} // namespace vehicle
