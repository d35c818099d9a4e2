#pragma once
// What the player asks of the vehicle this moment, from the keyboard and the on-screen
// controls together: the arrows or WASD steer and work the pedals, space brakes.

#include <packages/vehicle/MobileControls.h>

namespace vehicle {

struct DriverInput {
    float steer = 0;    // -1 full left .. 1 full right
    float throttle = 0; // 0..1, forwards
    float back = 0;     // 0..1: brakes while rolling forwards, reverses from a standstill
    float brake = 0;    // 0..1: brakes and never reverses

    // The keyboard and, when there are any, the on-screen controls.
    static DriverInput read(const MobileControls* controls);
};

} // namespace vehicle
