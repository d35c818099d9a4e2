#pragma once
// The legacy animation component: named clips of keyframed position, rotation and scale
// curves on the object and its children, played by name.
//
//     auto& anim = person.addComponent<engine::Animation>();
//     anim.addClip(walkClip);        // the first clip added becomes the default clip
//     anim.crossFade("walk");        // fades "walk" in, every other clip out
//     anim.isPlaying("walk");        // true while it plays (a looping clip plays forever)
//
// `play(name)` stops every other clip on the clip's layer and starts this one from its
// beginning; `crossFade` blends from what plays now to the named clip over a fade time.
// Clips advance in scaled game time, so a frozen game holds every pose. A clip with the
// wrap mode `Default` takes the component's own `wrapMode`. A `Once` clip stops at its end
// and leaves the object in its last pose; a `Loop` clip starts over at its end.
//
// Poses are written in the late update, after every update of the frame has chosen its
// clips. Curves are sampled linearly (rotations along the shorter arc); clips of one layer
// blend by their weights, and a higher layer takes what weight it has before lower ones get
// the rest. Only the channels a playing clip has a curve for are written, so a clip that
// moves the legs leaves the object's own position to whoever walks it.
//
// Components given clips of the same content (a stop's passengers, built alike) share one
// copy of them, and the pose sampled for one of them serves every other that shows the same
// clip at the same time.

#include <engine/core/Core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace anim {
struct PreparedClip;
struct TrackPose;
} // namespace anim

enum class WrapMode { Default, Once, Loop };

// One keyframe of a curve: a value at a time (seconds from the clip's start).
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// The curves of one object of the animated hierarchy, addressed by its path of child
// names below the animated object ("" for the object itself, "arm/hand" for a grandchild).
struct AnimationTrack {
    std::string path{};
    std::vector<Keyframe<Vec3>> position{}; // local position
    std::vector<Keyframe<Quat>> rotation{}; // local rotation
    std::vector<Keyframe<Vec3>> scale{};    // local scale
};

struct AnimationClip {
    std::string name{};
    float length = 1;                      // seconds
    WrapMode wrapMode = WrapMode::Default; // Default: the component's wrapMode
    int layer = 0;
    std::vector<AnimationTrack> tracks{};
};

class Animation : public Behaviour {
public:
    Animation() = default;
    // A copy carries the clips and settings; it plays nothing until it starts.
    Animation(const Animation& other);

    WrapMode wrapMode = WrapMode::Once; // for clips whose own mode is Default
    // Play the default clip when the object starts, unless a component of the object chose a
    // clip before then (in its awake or start).
    bool playAutomatically = true;

    // Adds (or replaces, by name, stopping it) a clip; the first one added is the default
    // clip. Keyframes may come in any order.
    void addClip(AnimationClip clip);
    // The clip of that name, or null; valid until the next addClip.
    const AnimationClip* clip(std::string_view name) const;
    const std::string& defaultClip() const;
    void setDefaultClip(std::string_view name);

    // Plays the default clip; returns false when there is none.
    bool play();
    // Stops the other clips of the clip's layer and plays this one from its start; returns
    // false (and changes nothing) when there is no clip of that name. A track's object is
    // looked up by its path here, when the clip starts.
    bool play(std::string_view name);
    // Fades the named clip in and every other clip of its layer out over `fadeLength`
    // seconds of game time (a full weight per fade length; none: at once). A clip already
    // playing goes on from where it is; asked for again while it fades, the fade goes on.
    // An unknown name changes nothing.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    // Stopped clips leave the objects in the pose they were in.
    void stop();
    void stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // The names of the clips playing now, in the order they were added.
    std::vector<std::string> playingClips() const;
    // Seconds since the named clip started (not wrapped), and its blend weight (0 to 1);
    // 0 for a clip that is not playing.
    float time(std::string_view name) const;
    float weight(std::string_view name) const;

    void start() override;
    void lateUpdate() override;
    void reflect(FieldVisitor& v) override;

private:
    // One track's target as a clip playing alone at full weight writes it: the object's life
    // slot (empty once it is removed) and its transform, found when the clip starts, so the
    // frame's writes go down one short list instead of asking each track's reference anew.
    struct TrackWrite {
        const LifeSlot* slot = nullptr;
        Transform* transform = nullptr;
        std::uint32_t track = 0;
    };
    static constexpr size_t kWriteKinds = 6; // as the prepared clip sorts its channels

    struct State {
        // The clip, shared with every clip of the same content (never null).
        std::shared_ptr<const anim::PreparedClip> prepared{};
        float time = 0;         // seconds since it started
        float weight = 0;       // blend weight, 0 to 1
        float targetWeight = 0; // where a fade is heading
        float fadeRate = 0;     // weight per second towards targetWeight; 0 when not fading
        bool playing = false;
        bool fresh = false;     // started this frame: shown at its first pose before time runs
        bool fadeFresh = false; // fade set this frame: the weight moves from the next frame on
        std::vector<Ref<Object>> targets{}; // one per track, found when the clip starts
        bool ownTargets = false; // no two tracks found one object: their writes go in any order
        // With own targets: the tracks with a target, grouped by kind of write, and where each
        // kind's group ends.
        std::vector<TrackWrite> writes{};
        std::array<std::uint32_t, kWriteKinds> writesEnd{};
        // Whether every target was there when the engine's objects last changed (at
        // `boundLookups`), and the own versions of the still writes' targets, summed, once the
        // last pose was written: while no object comes or goes and the sum grows by no more
        // than this clip's own moving writes to those targets (`stillBumps` a pose), nothing
        // else has moved them and their still values stand.
        bool bound = false;
        std::uint64_t boundLookups = 0;
        std::uint64_t stillVersions = 0;
        std::uint64_t stillBumps = 0;
    };

    State* find(std::string_view name);
    const State* find(std::string_view name) const;
    void begin(State& s);
    static void halt(State& s);
    WrapMode wrapOf(const State& s) const;
    // What plays once time has run on: how many clips, the last of them, and whether any of
    // them is played once (and so may reach its end).
    struct Playing {
        State* last = nullptr;
        int count = 0;
        bool mayEnd = false;
    };
    bool advance(float dt, Playing& playing); // answers whether any pose has to be written
    void writePose(const Playing& playing);
    // The pose of a clip playing alone at full weight; with its tracks reaching objects of
    // their own, written by writeBound.
    void writeAlone(State& s);
    void writeBound(State& s, const anim::TrackPose* pose);

    std::vector<State> m_states;
    std::string m_defaultClip;
    bool m_dirty = false; // a clip started or stopped since the last pose was written
    // The one clip playing, at full weight and with no fade under way, as the last frame left
    // it (a passenger standing or walking): its frame only runs its time on and writes its
    // pose. Anything that adds, plays, fades or stops a clip clears it.
    State* m_alone = nullptr;
};

} // namespace engine
