// The animation component's frame: clip time and fades run on in scaled game time, then the
// playing clips' poses are blended and written to the objects their tracks name.

#include <engine/anim/Animation.h>
#include <engine/anim/CurveSampling.h>
#include <engine/anim/PoseBlend.h>
#include <engine/anim/detail/PoseCache.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Scratch space reused by every component's pose, so a frame allocates nothing once warm. The
// engine runs components on one thread.
struct PoseScratch {
    std::vector<anim::TransformBlend> blends;
    std::vector<int> order;
};
PoseScratch& scratch() {
    static PoseScratch s;
    return s;
}

anim::TransformBlend& blendFor(std::vector<anim::TransformBlend>& blends, Transform* t) {
    for (auto& b : blends)
        if (b.target == t) return b;
    blends.push_back(anim::TransformBlend{.target = t});
    return blends.back();
}

} // namespace

void Animation::lateUpdate() {
    if (State* s = m_alone) {
        // What advance and writePose do for it: its time runs on (with the game frozen, the
        // pose written last still stands), its pose is written, and played once it may end.
        const float dt = Time::deltaTime();
        s->time += dt;
        if (!(dt > 0)) return;
        writeAlone(*s);
        if (wrapOf(*s) != WrapMode::Loop && s->time >= s->prepared->clip.length) {
            halt(*s);
            m_alone = nullptr;
        }
        return;
    }
    Playing playing;
    if (!advance(Time::deltaTime(), playing)) return;
    writePose(playing);
    // A clip played once that reached its end this frame stops, leaving its last pose.
    if (playing.mayEnd)
        for (State& s : m_states)
            if (s.playing && wrapOf(s) != WrapMode::Loop && s.time >= s.prepared->clip.length)
                halt(s);
    m_dirty = false;
    State* last = playing.last;
    if (playing.count == 1 && last->playing && last->weight >= 1 && last->fadeRate == 0)
        m_alone = last;
}

bool Animation::advance(float dt, Playing& playing) {
    bool any = false;
    for (State& s : m_states) {
        if (!s.playing) continue;
        any = true;
        // What was asked for during this frame counts from the next frame on: the frame's
        // time had passed before the call.
        if (s.fresh)
            s.fresh = false;
        else
            s.time += dt;
        if (s.fadeFresh) {
            s.fadeFresh = false;
        } else if (s.fadeRate > 0) {
            s.weight = math::moveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
            if (s.weight == s.targetWeight) {
                s.fadeRate = 0;
                if (s.targetWeight <= 0) halt(s);
            }
        }
        if (s.playing) {
            playing.last = &s;
            ++playing.count;
            if (wrapOf(s) != WrapMode::Loop) playing.mayEnd = true;
        }
    }
    // With the game frozen nothing moves: the pose written last still stands.
    return any && (dt > 0 || m_dirty);
}

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A clip's values written as they are, the common case of one clip at full weight (a passenger
// standing or walking, a trap turning). A curve of one keyframe has put its value there before,
// so it is written again only when something else has moved that part since. Rotations go in
// as setLocalRotation would leave them, normalised once per sampled pose rather than once per
// passenger (a still curve's sample is its one keyframe, so its kept rotation is that one's).
//
// Tracks reaching objects of their own are written kind by kind; two tracks reaching one object
// write track by track, so that the later one wins as it always has.

using Kind = anim::ChannelWrite::Kind;

template <Kind kind>
void writeAs(Transform& tr, const anim::TrackPose& p) {
    if constexpr (kind == Kind::Position) {
        tr.setLocalPosition(p.position);
    } else if constexpr (kind == Kind::Rotation) {
        tr.setNormalisedLocalRotation(p.keptRotation);
    } else if constexpr (kind == Kind::Scale) {
        tr.setLocalScale(p.scale);
    } else if constexpr (kind == Kind::StillPosition) {
        if (!sameBits(tr.localPosition(), p.position)) tr.setLocalPosition(p.position);
    } else if constexpr (kind == Kind::StillRotation) {
        if (!sameBits(tr.localRotation(), p.keptRotation))
            tr.setNormalisedLocalRotation(p.keptRotation);
    } else {
        if (!sameBits(tr.localScale(), p.scale)) tr.setLocalScale(p.scale);
    }
}

void writeOne(Transform& tr, const anim::TrackPose& p, Kind kind) {
    switch (kind) {
    case Kind::Position:
        return writeAs<Kind::Position>(tr, p);
    case Kind::Rotation:
        return writeAs<Kind::Rotation>(tr, p);
    case Kind::Scale:
        return writeAs<Kind::Scale>(tr, p);
    case Kind::StillPosition:
        return writeAs<Kind::StillPosition>(tr, p);
    case Kind::StillRotation:
        return writeAs<Kind::StillRotation>(tr, p);
    case Kind::StillScale:
        return writeAs<Kind::StillScale>(tr, p);
    }
}

// Tracks reaching objects of their own, kinds From to To - 1 one after another, each down its
// stretch of the list the clip's start made (`end[k]`: where kind k's stretch ends). With
// `targetsKnown` every target is known to be there and none is asked after; otherwise the
// targets whose objects have gone are passed over.
template <bool targetsKnown, int From, int To, class TrackWrite, class Ends>
void writeKinds(const TrackWrite* w, const Ends& end, const anim::TrackPose* pose) {
    if constexpr (From < To) {
        constexpr Kind kind = static_cast<Kind>(From);
        const TrackWrite* stop = w + end[From];
        for (const TrackWrite* it = From == 0 ? w : w + end[From - 1]; it != stop; ++it)
            if (targetsKnown || it->slot->target) writeAs<kind>(*it->transform, pose[it->track]);
        writeKinds<targetsKnown, From + 1, To>(w, end, pose);
    }
}

template <class TrackWrite>
bool allThere(const TrackWrite* w, const TrackWrite* end) {
    for (; w != end; ++w)
        if (!w->slot->target) return false;
    return true;
}

template <class TrackWrite>
std::uint64_t ownVersions(const TrackWrite* w, const TrackWrite* end) {
    std::uint64_t sum = 0;
    for (; w != end; ++w)
        sum += w->transform->ownVersion();
    return sum;
}

// Two tracks reaching one object: track by track, so that the later one wins.
void writeInClipOrder(const anim::PreparedClip& clip, const std::vector<anim::TrackPose>& pose,
                      const std::vector<Ref<Object>>& targets) {
    for (const anim::ChannelWrite& w : clip.writes)
        if (Object* o = targets[w.track].get()) writeOne(o->transform(), pose[w.track], w.kind);
}

} // namespace

void Animation::writePose(const Playing& playing) {
    if (playing.count == 1 && playing.last->weight >= 1) return writeAlone(*playing.last);

    PoseScratch& sc = scratch();
    sc.blends.clear();
    sc.order.clear();
    for (int i = 0; i < static_cast<int>(m_states.size()); ++i)
        if (m_states[static_cast<size_t>(i)].playing) sc.order.push_back(i);
    // Highest layer first, clips of one layer in the order they were added: an insertion sort,
    // as there are a few clips and std::stable_sort would take a buffer every frame.
    auto layerOf = [&](int i) { return m_states[static_cast<size_t>(i)].prepared->clip.layer; };
    for (size_t i = 1; i < sc.order.size(); ++i)
        for (size_t j = i; j > 0 && layerOf(sc.order[j - 1]) < layerOf(sc.order[j]); --j)
            std::swap(sc.order[j - 1], sc.order[j]);

    for (int i : sc.order) {
        const State& s = m_states[static_cast<size_t>(i)];
        const AnimationClip& clip = s.prepared->clip;
        const std::vector<anim::TrackPose>& pose =
            anim::poseAt(*s.prepared, anim::clipTime(s.time, clip.length, wrapOf(s)));
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            Object* o = s.targets[k].get();
            if (!o) continue; // nothing of that name below the object, or it went away
            const AnimationTrack& track = clip.tracks[k];
            anim::TransformBlend& b = blendFor(sc.blends, &o->transform());
            if (!track.position.empty()) b.position.add(clip.layer, pose[k].position, s.weight);
            if (!track.rotation.empty()) b.rotation.add(clip.layer, pose[k].rotation, s.weight);
            if (!track.scale.empty()) b.scale.add(clip.layer, pose[k].scale, s.weight);
        }
    }
    for (auto& b : sc.blends)
        b.apply();
}

void Animation::writeAlone(State& s) {
    const anim::PreparedClip& clip = *s.prepared;
    const std::vector<anim::TrackPose>& pose = anim::poseAfter(clip, s.time, wrapOf(s));
    if (!s.ownTargets) return writeInClipOrder(clip, pose, s.targets);
    writeBound(s, pose.data());
}

// A passenger standing at a stop writes the same still values to its parts every frame; they are
// compared with what the parts hold only when something other than the clip has set a part
// since, which the parts' own versions tell: each write raises its transform's by one.
void Animation::writeBound(State& s, const anim::TrackPose* p) {
    static_assert(static_cast<size_t>(Kind::StillPosition) == 3, "moving kinds come first");
    const TrackWrite* w = s.writes.data();
    const TrackWrite* stills = w + s.writesEnd[2];
    const TrackWrite* last = w + s.writesEnd[5];
    const std::array<std::uint32_t, kWriteKinds>& end = s.writesEnd;
    // An object removed raises the lookups version before it goes, so while that stands every
    // target checked there is still there.
    const std::uint64_t lookups = gameObject().scene().engine().lookupsVersion();
    constexpr int kStill = static_cast<int>(Kind::StillPosition), kAll = kWriteKinds;
    if (s.bound && s.boundLookups == lookups) {
        writeKinds<true, 0, kStill>(w, end, p);
        const std::uint64_t versions = ownVersions(stills, last);
        if (versions == s.stillVersions + s.stillBumps) {
            s.stillVersions = versions;
            return;
        }
        writeKinds<true, kStill, kAll>(w, end, p);
        s.stillVersions = ownVersions(stills, last);
        return;
    }
    writeKinds<false, 0, kAll>(w, end, p);
    s.bound = allThere(w, last);
    if (!s.bound) return; // a part went away: asked after every frame from now on
    s.boundLookups = lookups;
    s.stillVersions = ownVersions(stills, last);
}

} // namespace engine
