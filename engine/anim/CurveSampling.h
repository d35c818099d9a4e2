#pragma once
// Reading a keyframed curve at a time, and where in its clip a playing clip is.
// Internal to the animation component.

#include <engine/anim/Animation.h>
#include <engine/anim/detail/RotationArc.h>

#include <vector>

namespace engine::anim {

// The curve's value at `t`: linear between keyframes (rotations along the shorter arc), the
// first value before the first keyframe and the last after the last. Keyframes are sorted by
// time; the curve is not empty.
Vec3 sample(const std::vector<Keyframe<Vec3>>& curve, float t);
Quat sample(const std::vector<Keyframe<Quat>>& curve, float t);
// The same, with the curve's arcs worked out beforehand (the same values, for less work).
Quat sample(const std::vector<Keyframe<Quat>>& curve, const std::vector<RotationArc>& arcs,
            float t);
// A rotation curve's arcs from each keyframe to the next.
std::vector<RotationArc> arcsOf(const std::vector<Keyframe<Quat>>& curve);

// Sorts a clip's keyframes by time (a stable sort, so equal times keep the author's order: the
// later one wins from that time on).
void sortKeyframes(AnimationClip& clip);

// The time within the clip for `elapsed` seconds since it started: wrapped for a loop, held at
// the end for a clip played once. A clip of no length shows its first pose.
float clipTime(float elapsed, float length, WrapMode mode);

} // namespace engine::anim
