#pragma once
// Steering by pure pursuit: pick a point of the path a little way ahead and turn the front
// wheels so the bus drives the circle through it. The farther ahead at speed, the calmer.

#include <app/autopilot/Path.h>

namespace app::autopilot {

struct Pose {
    engine::Vec3 position{0}; // of the rear axle, where the bus turns about
    engine::Vec3 forward{0, 0, 1};
};

// How far ahead (metres) to look at a speed (m/s).
float lookahead(float speed);

// The angle of the front wheels (degrees, positive to the right) that carries a bus with
// `wheelbase` metres between its axles through `target`.
float pursuitAngle(const engine::Vec3& target, const Pose& pose, float wheelbase);

} // namespace app::autopilot
