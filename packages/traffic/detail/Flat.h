#pragma once
// A point of the level seen from above: its x and z, the plane the roads are laid out in.

#include <engine/math/Math.h>

namespace traffic::detail {

inline engine::Vec2 flat(const engine::Vec3& v) {
    return {v.x, v.z};
}

} // namespace traffic::detail
