#pragma once
// What moves in the bus's way: the nearest vehicle or other moving body standing on, or
// driving along, the path ahead. Bodies that never move (props, walls) are not traffic.

#include <app/autopilot/Path.h>
#include <engine/core/Core.h>

#include <optional>

namespace app::autopilot {

struct LaneView {
    float range = 45;       // metres ahead along the path that are watched
    float halfWidth = 2.4f; // metres either side of the path that count as in the lane
};

struct InTheWay {
    float at = 0;                   // distance along the path
    engine::Object* what = nullptr; // the body's object
    bool standing = false;          // not moving
};

// The nearest such body ahead of `along`, leaving out `self` and everything on it, and
// `passing` while it stands; none when the lane is clear.
std::optional<InTheWay> trafficAhead(const Path& path, float along, const engine::Object& self,
                                     const LaneView& view = {},
                                     const engine::Object* passing = nullptr);

} // namespace app::autopilot
