#pragma once
// The driving part of a vehicle, on its root object. Other code reads how fast it goes and
// takes the player's control away and gives it back; the drive itself comes with the physics.

#include <engine/core/Core.h>

namespace vehicle {

class CarController : public engine::Behaviour {
public:
    float currentSpeed = 0; // km/h; negative when reversing
    bool canControl = true; // off: the player's input does not drive the vehicle

    void reflect(engine::FieldVisitor& v) override {
        v("currentSpeed", currentSpeed);
        v("canControl", canControl);
    }
};

} // namespace vehicle
