#pragma once
// A clip as the component plays it: its keyframes sorted and what sampling needs worked out
// once, when the clip is added. Clips of the same content share one prepared copy, so a crowd
// of passengers built alike shares its two clips, and what is sampled from them (PoseCache.h).
// Internal to the animation component.

#include <engine/anim/Animation.h>
#include <engine/anim/detail/RotationArc.h>

#include <array>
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
    std::vector<RotationArc> arcs{}; // of the rotation curve, from each keyframe to the next
};

// One channel of one track, as a clip playing alone at full weight writes it every frame: a
// moving curve's value always, a still one's only when something else has moved that part.
struct ChannelWrite {
    enum class Kind : std::uint8_t {
        Position,
        Rotation,
        Scale,
        StillPosition,
        StillRotation,
        StillScale
    };
    std::uint32_t track = 0;
    Kind kind = Kind::Position;
};
inline constexpr size_t kChannelWriteKinds = 6;

struct PreparedClip {
    AnimationClip clip{};
    std::vector<PreparedTrack> tracks{}; // one per track of the clip
    // The channels the clip has curves for, track by track (the order writes take when two
    // tracks reach one object), and the same tracks by kind of write, for the common case of
    // tracks reaching objects of their own, where the order does not matter: each kind then
    // goes down its own short list instead of every track being asked about each channel.
    std::vector<ChannelWrite> writes{};
    std::array<std::vector<std::uint32_t>, kChannelWriteKinds> tracksByKind{};
    std::uint64_t serial = 0; // never given to another prepared clip while the program runs
};

// The prepared copy of a clip: the one already made for a clip of the same content, while
// something still holds it, or a new one.
std::shared_ptr<const PreparedClip> prepare(AnimationClip clip);

} // namespace engine::anim
