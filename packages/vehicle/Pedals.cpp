/*
 * Sorts the throttle and back inputs by case into drive, brake and direction, then lets a separate
 * brake input cut the throttle; no state is kept between calls.
 */
#include <packages/vehicle/Pedals.h>

#include <algorithm>

namespace vehicle {

Pedals pedalsFor(const DriverInput& in, float speed, bool reversing) {
    Pedals p;
    p.reverse = reversing;
    if (in.throttle > 0 && in.back <= 0) {
        if (reversing && speed < -kDirectionChangeSpeed) {
            p.brake = in.throttle; // still rolling back: stop first
        } else {
            p.reverse = false;
            p.throttle = in.throttle;
        }
    } else if (in.back > 0 && in.throttle <= 0) {
        // At 30 km/h forwards, back 0.6 gives brake 0.6; at 0.5 km/h it gives reverse with
        // throttle 0.6.
        if (!reversing && speed > kDirectionChangeSpeed) {
            p.brake = in.back;
        } else {
            p.reverse = true;
            p.throttle = in.back;
        }
    } else if (in.back > 0) {
        p.brake = in.back; // both pedals at once
    }
    if (in.brake > 0) {
        p.brake = std::max(p.brake, in.brake);
        p.throttle = 0;
    }
    return p;
}

} // namespace vehicle
