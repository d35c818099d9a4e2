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
// wrap mode `Default` takes the component's own `wrapMode`.

#include <engine/core/Core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WrapMode { Default, Once, Loop };

// One keyframe of a curve: a value at a time (seconds from the clip's start).
template <class T> struct Keyframe {
    float time = 0;
    T value{};
};

// The curves of one object of the animated hierarchy, addressed by its path of child
// names below the animated object ("" for the object itself, "arm/hand" for a grandchild).
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<Vec3>> position; // local position
    std::vector<Keyframe<Quat>> rotation; // local rotation
    std::vector<Keyframe<Vec3>> scale;    // local scale
};

struct AnimationClip {
    std::string name;
    float length = 1;                      // seconds
    WrapMode wrapMode = WrapMode::Default; // Default: the component's wrapMode
    int layer = 0;
    std::vector<AnimationTrack> tracks;
};

class Animation : public Behaviour {
public:
    WrapMode wrapMode = WrapMode::Once; // for clips whose own mode is Default
    bool playAutomatically = true;      // play the default clip when the object starts

    // Adds (or replaces, by name) a clip; the first one added is the default clip.
    void addClip(AnimationClip clip);
    const AnimationClip* clip(std::string_view name) const;
    const std::string& defaultClip() const;
    void setDefaultClip(std::string_view name);

    // Plays the default clip; returns false when there is none.
    bool play();
    // Stops the other clips of the clip's layer and plays this one from its start; returns
    // false (and changes nothing) when there is no clip of that name.
    bool play(std::string_view name);
    // Fades the named clip in and every other clip of its layer out over `fadeLength`
    // seconds of game time.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
};

} // namespace engine
