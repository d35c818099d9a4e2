#pragma once
// Turns the driver's steering input into the steered wheels' angle. The lock narrows with
// speed, so a full turn of the wheel parks the bus at a crawl but only bends its line on the
// open road, and the wheels turn at a limited rate, so a key press steers smoothly.

#include <packages/vehicle/VehicleTuning.h>

namespace vehicle {

class Steering {
public:
    // `input` -1 (full left) .. 1 (full right); `speed` km/h.
    void step(const SteeringTuning& tuning, float input, float speed, float dt);
    // Degrees, positive to the right, as the wheel colliders take it.
    float angle() const { return m_angle; }
    void reset() { m_angle = 0; }

private:
    float m_angle = 0;
};

// The largest steering angle at a speed.
float steeringLock(const SteeringTuning& tuning, float speed);

} // namespace vehicle
