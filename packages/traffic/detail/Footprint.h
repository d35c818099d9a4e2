#pragma once
// What the traffic sees of a vehicle: the rectangle it covers on the ground (seen from above,
// in x and z) and the height it stands at.

#include <engine/math/Math.h>

#include <cmath>

namespace traffic::detail {

struct Footprint {
    engine::Vec2 centre{0};     // x, z
    engine::Vec2 forward{0, 1}; // unit
    float halfLength = 2.2f;    // metres along forward
    float halfWidth = 0.9f;     // metres across
    float y = 0;                // height of its base

    float radius() const { return std::sqrt(halfLength * halfLength + halfWidth * halfWidth); }
    // How far it reaches from its centre along a unit direction.
    float reach(const engine::Vec2& axis) const {
        const engine::Vec2 side(-forward.y, forward.x);
        return halfLength * std::abs(glm::dot(forward, axis)) +
               halfWidth * std::abs(glm::dot(side, axis));
    }
};

} // namespace traffic::detail
