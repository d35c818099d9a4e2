#pragma once
// What the driver's pedals mean at the vehicle's speed: which way to drive, how much
// throttle, how much brake. One pedal both brakes and reverses, as in the game's controls, so
// the direction only changes once the vehicle has (nearly) stopped.

#include <packages/vehicle/DriverInput.h>

namespace vehicle {

struct Pedals {
    float throttle = 0; // 0..1, in the direction below
    float brake = 0;    // 0..1
    bool reverse = false;
};

// `speed` km/h, signed forwards; `reversing` the direction chosen so far.
Pedals pedalsFor(const DriverInput& input, float speed, bool reversing);

// Below this speed (km/h, either way) a pedal may change the direction.
inline constexpr float kDirectionChangeSpeed = 1;

} // namespace vehicle
