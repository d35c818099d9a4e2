#include <app/autopilot/SpeedPlan.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

namespace {

// The speed from which braking at `a` stops within `d` metres.
float stoppingSpeed(float d, float a) {
    return d <= 0 ? 0 : std::sqrt(2 * a * d);
}

} // namespace

float plannedSpeed(const Path& path, float along, std::optional<float> stopAt,
                   std::optional<float> blockedAt, const SpeedLimits& limits) {
    float v = limits.cruise;
    // The bends within braking reach of the cruising speed.
    const float horizon = limits.cruise * limits.cruise / (2 * limits.braking) + 10;
    constexpr float kStep = 2;
    const float end = stopAt ? std::min(*stopAt, along + horizon) : along + horizon;
    for (float s = along; s <= end; s += kStep) {
        const float k = path.curvature(s);
        if (k < 1e-4f) continue;
        const float bend = std::sqrt(limits.sideways / k);
        v = std::min(v, std::sqrt(bend * bend + 2 * limits.braking * (s - along)));
    }
    if (stopAt) v = std::min(v, stoppingSpeed(*stopAt - limits.stopMargin - along, limits.braking));
    if (blockedAt) v = std::min(v, stoppingSpeed(*blockedAt - along, limits.braking));
    return v;
}

} // namespace app::autopilot
