// The poses sampled lately, in a small table indexed by clip and time. A clip's serial is never
// reused, so an entry can only be found by the clip and time it was sampled for.

#include <engine/anim/CurveSampling.h>
#include <engine/anim/detail/PoseCache.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace engine::anim {

namespace {

struct Entry {
    std::uint64_t serial = 0; // 0: empty (serials start at 1)
    std::uint32_t timeBits = 0;
    std::vector<TrackPose> pose;
};

// Enough for every clip and time of a busy level's frame (a few distinct idle and walk times,
// the props' clips); a miss only costs the sampling.
constexpr size_t kEntryBits = 6;
constexpr size_t kEntries = size_t{1} << kEntryBits;

// The engine runs components on one thread (as the pose blending's scratch space also assumes).
std::array<Entry, kEntries> g_entries;

size_t slotOf(std::uint64_t serial, std::uint32_t timeBits) {
    std::uint64_t h = serial * 0x9E3779B97F4A7C15ull + timeBits;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h >> (64 - kEntryBits));
}

void sampleInto(std::vector<TrackPose>& pose, const PreparedClip& pc, float t) {
    pose.resize(pc.clip.tracks.size());
    for (size_t k = 0; k < pose.size(); ++k) {
        const AnimationTrack& track = pc.clip.tracks[k];
        TrackPose& p = pose[k];
        if (!track.position.empty()) p.position = sample(track.position, t);
        if (!track.rotation.empty()) {
            p.rotation = sample(track.rotation, pc.tracks[k].arcs, t);
            p.keptRotation = glm::normalize(p.rotation);
        }
        if (!track.scale.empty()) p.scale = sample(track.scale, t);
    }
}

// A float's bits, not its value, so that a cached pose is only ever the exact time's
// (std::bit_cast is missing from the browser build's standard library).
std::uint32_t bitsOf(float t) {
    std::uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return bits;
}

Entry& entryAt(const PreparedClip& clip, float t) {
    const std::uint32_t timeBits = bitsOf(t);
    Entry& e = g_entries[slotOf(clip.serial, timeBits)];
    if (e.serial != clip.serial || e.timeBits != timeBits) {
        sampleInto(e.pose, clip, t);
        e.serial = clip.serial;
        e.timeBits = timeBits;
    }
    return e;
}

// The entry poseAfter found last and what it was asked for. The entry may have been taken for
// another clip or time since, so it serves again only while it still holds the one it had.
struct LastAfter {
    std::uint64_t serial = 0;
    std::uint32_t elapsedBits = 0;
    WrapMode mode = WrapMode::Default;
    std::uint32_t timeBits = 0;
    const Entry* entry = nullptr;
};
LastAfter g_lastAfter;

} // namespace

const std::vector<TrackPose>& poseAt(const PreparedClip& clip, float t) {
    return entryAt(clip, t).pose;
}

const std::vector<TrackPose>& poseAfter(const PreparedClip& clip, float elapsed, WrapMode mode) {
    LastAfter& last = g_lastAfter;
    const std::uint32_t elapsedBits = bitsOf(elapsed);
    if (last.entry && last.serial == clip.serial && last.elapsedBits == elapsedBits &&
        last.mode == mode && last.entry->serial == clip.serial &&
        last.entry->timeBits == last.timeBits)
        return last.entry->pose;
    const float t = clipTime(elapsed, clip.clip.length, mode);
    const Entry& e = entryAt(clip, t);
    last = {clip.serial, elapsedBits, mode, e.timeBits, &e};
    return e.pose;
}

} // namespace engine::anim
