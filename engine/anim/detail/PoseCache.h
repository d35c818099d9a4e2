#pragma once
// The values a clip's curves have at a time within it. A pose depends on nothing but the clip
// and the time, so it is kept for whoever asks next: passengers standing at a stop all started
// their idle clip on the same frame, and the first of them to be posed samples it for all.
// Internal to the animation component.

#include <engine/anim/detail/PreparedClip.h>

#include <vector>

namespace engine::anim {

// One track's values; only the channels its track has a curve for mean anything.
struct TrackPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    // The rotation as a transform keeps it (normalised once more), for writing it straight in.
    Quat keptRotation{1, 0, 0, 0};
};

// The clip's pose at `t` seconds into it, one entry per track. Valid until the next call.
const std::vector<TrackPose>& poseAt(const PreparedClip& clip, float t);
// The same, `elapsed` seconds after the clip started (wrapped or held by `mode`, as clipTime
// does). The passengers of a stop are posed one after another at one clip and time: the one
// after the first finds its pose without working out the time within the clip again.
const std::vector<TrackPose>& poseAfter(const PreparedClip& clip, float elapsed, WrapMode mode);

} // namespace engine::anim
