#pragma once
// A clip as the component plays it: its keyframes sorted and what sampling needs worked out
// once, when the clip is added. Clips of the same content share one prepared copy, so a crowd
// of passengers built alike shares its two clips, and what is sampled from them (PoseCache.h).
// Internal to the animation component.

#include <engine/anim/Animation.h>
#include <engine/anim/detail/RotationArc.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::anim {

// How a curve changes its channel.
enum class Curve : std::uint8_t {
    None,  // no keyframes: the channel is left alone
    Still, // one keyframe: the same value at every time
    Moving,
};

struct PreparedTrack {
    Curve position = Curve::None, rotation = Curve::None, scale = Curve::None;
    // A still rotation as the transform keeps it (normalised), to tell whether it still holds.
    Quat stillRotation{1, 0, 0, 0};
    std::vector<RotationArc> arcs{}; // of the rotation curve, from each keyframe to the next
};

struct PreparedClip {
    AnimationClip clip{};
    std::vector<PreparedTrack> tracks{}; // one per track of the clip
    std::uint64_t serial = 0; // never given to another prepared clip while the program runs
};

// The prepared copy of a clip: the one already made for a clip of the same content, while
// something still holds it, or a new one.
std::shared_ptr<const PreparedClip> prepare(AnimationClip clip);

} // namespace engine::anim
