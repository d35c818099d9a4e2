#include <app/autopilot/SpeedPlan.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

namespace {

// The speed from which braking at `a` stops within `d` metres.
float stoppingSpeed(float d, float a) {
    return d <= 0 ? 0 : std::sqrt(2 * a * d);
}

// The fastest the bus takes a bend of curvature `k` (1/m) at, in m/s: as fast as its tyres
// hold calmly, and no faster than its narrowing lock still turns the wheels far enough.
float bendSpeed(float k, const SpeedLimits& limits) {
    constexpr float kLockSpare = 1.15f; // a little more lock than the bend needs
    const float grip = std::sqrt(limits.sideways / k);
    const float need = std::atan(k * limits.wheelbase * kLockSpare) * engine::math::kRad2Deg;
    if (need >= limits.lowSpeedLock) return std::min(grip, limits.crawl);
    if (need <= limits.highSpeedLock) return grip;
    const float kmh = limits.lockFadeSpeed * (limits.lowSpeedLock - need) /
                      (limits.lowSpeedLock - limits.highSpeedLock);
    return std::min(grip, std::max(kmh / 3.6f, limits.crawl));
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
        const float bend = bendSpeed(k, limits);
        v = std::min(v, std::sqrt(bend * bend + 2 * limits.braking * (s - along)));
    }
    if (stopAt) v = std::min(v, stoppingSpeed(*stopAt - limits.stopMargin - along, limits.braking));
    if (blockedAt) v = std::min(v, stoppingSpeed(*blockedAt - along, limits.braking));
    return v;
}

} // namespace app::autopilot
