#pragma once
// The arc of a rotation curve from one keyframe to the next, worked out once when its clip is
// added: the turn's angle and its sine, which sampling would otherwise work out again every
// frame for every animated limb. Internal to the animation component.

namespace engine::anim {

struct RotationArc {
    float angle = 0; // between the two keyframes' rotations
    float sinAngle = 0;
    bool flip = false;     // the next keyframe's rotation is taken negated, on the shorter side
    bool straight = false; // too close to tell apart: blended straight instead
};

} // namespace engine::anim
