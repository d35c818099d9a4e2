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
    // The bends judged as Path::curvature judges them, over this much either side; the two ends
    // of the span only move on along the line, so after the first they are searched for from
    // where they were.
    constexpr float kSpan = 4;
    constexpr float kStraight = 1e-4f; // radians per metre: no bend to slow for
    size_t behind = path.empty() ? 0 : path.segmentAt(along - kSpan);
    size_t beyond = path.empty() ? 0 : path.segmentAt(along + kSpan);
    // Set when the last step stepped over a straight stretch: the ends of the span are then
    // found by halving rather than by stepping segment by segment.
    bool jumped = false;
    for (float s = along; !path.empty() && s <= end; s += kStep) {
        if (jumped) {
            behind = path.segmentJumpedTo(behind, s - kSpan);
            beyond = path.segmentJumpedTo(beyond, s + kSpan);
        } else {
            behind = path.segmentFrom(behind, s - kSpan);
            beyond = path.segmentFrom(beyond, s + kSpan);
        }
        jumped = false;
        // Most of the way is straight: a turn's angle is no more than its tangent, so with
        // half the margin to spare the bend is too slight to count and needs no arc tangent.
        constexpr float kSlight = kStraight * kSpan;
        const size_t straightUntil = path.straightUntil(behind, kSlight, kSpan);
        if (beyond < straightUntil) {
            // Any two segments of the stretch a span apart turn too slightly to count, so the
            // steps whose span ends in it do not count either; they are stepped over as the
            // loop steps.
            const float stretchEnd = path.segmentEnd(straightUntil - 1);
            while (s + kStep <= end && s + kStep + kSpan < stretchEnd) {
                s += kStep;
                jumped = true;
            }
            continue;
        }
        if (turnsSlightly(path.segmentDirection(behind), path.segmentDirection(beyond), kSlight))
            continue;
        const float k = path.segmentBend(behind, beyond, kSpan);
        if (k < kStraight) continue;
        const float bend = bendSpeed(k, limits);
        v = std::min(v, std::sqrt(bend * bend + 2 * limits.braking * (s - along)));
    }
    if (stopAt) v = std::min(v, stoppingSpeed(*stopAt - limits.stopMargin - along, limits.braking));
    if (blockedAt) v = std::min(v, stoppingSpeed(*blockedAt - along, limits.braking));
    return v;
}

} // namespace app::autopilot
