// The animation component's frame: clip time and fades run on in scaled game time, then the
// playing clips' poses are blended and written to the objects their tracks name.

#include <engine/anim/Animation.h>
#include <engine/anim/CurveSampling.h>
#include <engine/anim/PoseBlend.h>

#include <algorithm>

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
    if (!advance(Time::deltaTime())) return;
    writePose();
    // A clip played once that reached its end this frame stops, leaving its last pose.
    for (State& s : m_states)
        if (s.playing && wrapOf(s) != WrapMode::Loop && s.time >= s.clip.length) halt(s);
    m_dirty = false;
}

bool Animation::advance(float dt) {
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
    }
    // With the game frozen nothing moves: the pose written last still stands.
    return any && (dt > 0 || m_dirty);
}

// One clip at full weight, the common case (a passenger standing or walking, a trap turning):
// its values are the pose, with nothing to blend.
static void writeAlone(const AnimationClip& clip, float t, const std::vector<Ref<Object>>& targets,
                       const std::vector<std::vector<anim::RotationArc>>& arcs) {
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        Object* o = targets[k].get();
        if (!o) continue;
        const AnimationTrack& track = clip.tracks[k];
        Transform& tr = o->transform();
        if (!track.position.empty()) tr.setLocalPosition(anim::sample(track.position, t));
        if (!track.rotation.empty()) tr.setLocalRotation(anim::sample(track.rotation, arcs[k], t));
        if (!track.scale.empty()) tr.setLocalScale(anim::sample(track.scale, t));
    }
}

void Animation::writePose() {
    const State* alone = nullptr;
    int playing = 0;
    for (const State& s : m_states)
        if (s.playing) {
            alone = &s;
            ++playing;
        }
    if (playing == 1 && alone->weight >= 1) {
        writeAlone(alone->clip, anim::clipTime(alone->time, alone->clip.length, wrapOf(*alone)),
                   alone->targets, alone->arcs);
        return;
    }

    PoseScratch& sc = scratch();
    sc.blends.clear();
    sc.order.clear();
    for (int i = 0; i < static_cast<int>(m_states.size()); ++i)
        if (m_states[static_cast<size_t>(i)].playing) sc.order.push_back(i);
    std::stable_sort(sc.order.begin(), sc.order.end(), [&](int a, int b) {
        return m_states[static_cast<size_t>(a)].clip.layer >
               m_states[static_cast<size_t>(b)].clip.layer;
    });

    for (int i : sc.order) {
        const State& s = m_states[static_cast<size_t>(i)];
        const float t = anim::clipTime(s.time, s.clip.length, wrapOf(s));
        const int layer = s.clip.layer;
        for (size_t k = 0; k < s.clip.tracks.size(); ++k) {
            Object* o = s.targets[k].get();
            if (!o) continue; // nothing of that name below the object, or it went away
            const AnimationTrack& track = s.clip.tracks[k];
            anim::TransformBlend& b = blendFor(sc.blends, &o->transform());
            if (!track.position.empty())
                b.position.add(layer, anim::sample(track.position, t), s.weight);
            if (!track.rotation.empty())
                b.rotation.add(layer, anim::sample(track.rotation, s.arcs[k], t), s.weight);
            if (!track.scale.empty()) b.scale.add(layer, anim::sample(track.scale, t), s.weight);
        }
    }
    for (auto& b : sc.blends)
        b.apply();
}

} // namespace engine
