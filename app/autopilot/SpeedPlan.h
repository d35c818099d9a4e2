#pragma once
// How fast the bus should go now: its cruising speed, slower before bends so it takes them
// without sliding and with lock enough to follow them, and down to a stand at the stop and behind
// whatever stands in its lane, braking gently enough to get there.

#include <app/autopilot/Path.h>

#include <optional>

namespace app::autopilot {

struct SpeedLimits {
    float cruise = 20;       // m/s on the open road
    float sideways = 3.0f;   // m/s² of cornering the bus takes calmly
    float braking = 4;       // m/s² the plan brakes with: harder, the bus comes out of a bend
                             // into a stop just past it too fast to settle before the passengers
    float stopMargin = 0.8f; // metres short of a stop's centre that count as there
    float crawl = 2.5f;      // m/s through a bend tighter than the bus turns at any speed
    // The bus's steering narrows its lock with speed, so a bend needs a speed at which the
    // wheels still turn far enough: metres between the axles, and the lock (degrees) at a
    // stand and from `lockFadeSpeed` (km/h) on.
    float wheelbase = 7;
    float lowSpeedLock = 35, highSpeedLock = 4, lockFadeSpeed = 70;
};

// `along` is where the bus is on `path`; `stopAt` the distance along it where the bus must
// stand (the end of the path for a stop), `blockedAt` where the first thing in its way is
// (already less the gap to keep). Metres per second.
float plannedSpeed(const Path& path, float along, std::optional<float> stopAt,
                   std::optional<float> blockedAt, const SpeedLimits& limits = {});

} // namespace app::autopilot
