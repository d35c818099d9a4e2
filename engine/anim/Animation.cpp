// The animation component's clips and what plays: adding clips, play, cross-fade and stop.
// Time running and poses are in AnimationUpdate.cpp.

#include <engine/anim/Animation.h>
#include <engine/anim/detail/PreparedClip.h>

namespace engine {

Animation::Animation(const Animation& other)
    : Behaviour(other), wrapMode(other.wrapMode), playAutomatically(other.playAutomatically),
      m_defaultClip(other.m_defaultClip) {
    // The copy's tracks must find the copy's own children, so only the clips come along.
    m_states.reserve(other.m_states.size());
    for (const State& s : other.m_states)
        m_states.push_back(State{.prepared = s.prepared});
}

void Animation::reflect(FieldVisitor& v) {
    v("wrapMode", wrapMode);
    v("playAutomatically", playAutomatically);
}

// --- Clips ------------------------------------------------------------------------------------

void Animation::addClip(AnimationClip clip) {
    m_alone = nullptr; // the clips may move
    std::shared_ptr<const anim::PreparedClip> prepared = anim::prepare(std::move(clip));
    const std::string& name = prepared->clip.name;
    if (m_defaultClip.empty()) m_defaultClip = name;
    if (State* s = find(name)) {
        halt(*s);
        s->prepared = std::move(prepared);
        s->targets.clear();
        s->writes.clear();
        s->bound = false;
        return;
    }
    m_states.push_back(State{.prepared = std::move(prepared)});
}

const AnimationClip* Animation::clip(std::string_view name) const {
    const State* s = find(name);
    return s ? &s->prepared->clip : nullptr;
}

const std::string& Animation::defaultClip() const {
    return m_defaultClip;
}

void Animation::setDefaultClip(std::string_view name) {
    m_defaultClip = name;
}

Animation::State* Animation::find(std::string_view name) {
    for (State& s : m_states)
        if (s.prepared->clip.name == name) return &s;
    return nullptr;
}

const Animation::State* Animation::find(std::string_view name) const {
    for (const State& s : m_states)
        if (s.prepared->clip.name == name) return &s;
    return nullptr;
}

WrapMode Animation::wrapOf(const State& s) const {
    return s.prepared->clip.wrapMode == WrapMode::Default ? wrapMode : s.prepared->clip.wrapMode;
}

// --- Playing ----------------------------------------------------------------------------------

void Animation::start() {
    // A component of the object that already chose a clip (in its awake or start) keeps it.
    if (playAutomatically && !isPlaying()) play();
}

// From the clip's first pose, with its tracks bound to the objects they name as they are now.
void Animation::begin(State& s) {
    s.playing = true;
    s.fresh = true;
    s.time = 0;
    s.targets.clear();
    s.targets.reserve(s.prepared->clip.tracks.size());
    s.ownTargets = true;
    for (const AnimationTrack& track : s.prepared->clip.tracks) {
        Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
        Object* o = t ? &t->gameObject() : nullptr;
        for (const Ref<Object>& before : s.targets)
            if (o && before.get() == o) s.ownTargets = false;
        s.targets.emplace_back(o);
    }
    s.writes.clear();
    s.writesEnd = {};
    if (s.ownTargets) {
        static_assert(kWriteKinds == anim::kChannelWriteKinds);
        for (size_t kind = 0; kind < kWriteKinds; ++kind) {
            for (const std::uint32_t k : s.prepared->tracksByKind[kind])
                if (Object* o = s.targets[k].get())
                    s.writes.push_back({o->lifeSlot().get(), &o->transform(), k});
            s.writesEnd[kind] = static_cast<std::uint32_t>(s.writes.size());
        }
    }
    // Each still write's target takes one bump a pose from every moving write of its track.
    s.bound = false;
    s.stillBumps = 0;
    const auto firstStill = s.writes.begin() + s.writesEnd[2];
    for (auto still = firstStill; still != s.writes.end(); ++still)
        for (auto moving = s.writes.begin(); moving != firstStill; ++moving)
            if (moving->track == still->track) ++s.stillBumps;
    m_dirty = true;
}

void Animation::halt(State& s) {
    s.playing = false;
    s.fresh = s.fadeFresh = false;
    s.time = 0;
    s.weight = s.targetWeight = s.fadeRate = 0;
}

bool Animation::play() {
    return play(m_defaultClip);
}

bool Animation::play(std::string_view name) {
    State* target = find(name);
    if (!target) return false;
    m_alone = nullptr;
    for (State& s : m_states)
        if (&s != target && s.prepared->clip.layer == target->prepared->clip.layer) halt(s);
    begin(*target);
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    State* target = find(name);
    if (!target) return;
    m_alone = nullptr;
    if (fadeLength <= 0) {
        // No time to fade in: the clip takes over at once, keeping its place if it plays.
        for (State& s : m_states)
            if (&s != target && s.prepared->clip.layer == target->prepared->clip.layer) halt(s);
        if (!target->playing) begin(*target);
        target->weight = target->targetWeight = 1;
        target->fadeRate = 0;
        m_dirty = true;
        return;
    }
    // A clip already playing (or fading out) goes on from where it is; others start afresh.
    if (!target->playing) {
        begin(*target);
        target->weight = 0;
    }
    // Weights move at one rate, a full weight per fade length: from a clip playing alone the
    // two weights keep their sum of one, and a cross-fade asked for again every frame goes on
    // at the same pace instead of starting its fade over.
    const float rate = 1 / fadeLength;
    auto fadeTo = [](State& s, float goal, float r) {
        if (s.weight == goal) r = 0;
        if (s.targetWeight == goal && s.fadeRate == r) return; // already on its way
        s.targetWeight = goal;
        s.fadeRate = r;
        s.fadeFresh = true;
    };
    fadeTo(*target, 1, rate);
    for (State& s : m_states) {
        if (&s == target || s.prepared->clip.layer != target->prepared->clip.layer || !s.playing)
            continue;
        if (s.weight <= 0)
            halt(s);
        else
            fadeTo(s, 0, rate);
    }
    m_dirty = true;
}

void Animation::stop() {
    m_alone = nullptr;
    for (State& s : m_states)
        halt(s);
}

void Animation::stop(std::string_view name) {
    m_alone = nullptr;
    if (State* s = find(name)) halt(*s);
}

bool Animation::isPlaying() const {
    for (const State& s : m_states)
        if (s.playing) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const State* s = find(name);
    return s && s->playing;
}

std::vector<std::string> Animation::playingClips() const {
    std::vector<std::string> names;
    for (const State& s : m_states)
        if (s.playing) names.push_back(s.prepared->clip.name);
    return names;
}

float Animation::time(std::string_view name) const {
    const State* s = find(name);
    return s && s->playing ? s->time : 0;
}

float Animation::weight(std::string_view name) const {
    const State* s = find(name);
    return s && s->playing ? s->weight : 0;
}

} // namespace engine
