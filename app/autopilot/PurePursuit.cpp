/*
 * Turns a speed into a look-ahead distance and a target point into a wheel angle, reckoned on the
 * ground plane so heights play no part.
 */
#include <app/autopilot/PurePursuit.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

float lookahead(float speed) {
    return std::clamp(4.0f + 0.9f * std::fabs(speed), 7.0f, 25.0f);
}

float pursuitAngle(const engine::Vec3& target, const Pose& pose, float wheelbase) {
    engine::Vec3 fwd = pose.forward;
    fwd.y = 0;
    if (glm::length(fwd) < 1e-4f) return 0;
    fwd = glm::normalize(fwd);
    const engine::Vec3 right = rightOf(fwd);
    const engine::Vec3 d = target - pose.position;
    const float x = glm::dot(d, right), z = glm::dot(d, fwd);
    const float dist2 = x * x + z * z;
    if (dist2 < 1e-4f) return 0;
    if (z <= 0) return x >= 0 ? 90.0f : -90.0f; // behind: as hard round as the wheels go
    // With x 5, z 10 and a wheelbase of 6, the curvature is 10 / 125 = 0.08 and the angle about 26
    // degrees.
    const float curvature = 2 * x / dist2;
    return std::atan(wheelbase * curvature) * engine::math::kRad2Deg;
}

} // namespace app::autopilot
