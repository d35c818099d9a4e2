#pragma once
// Where the game's sound goes: the window's mixer on the sound card, or nowhere in headless
// runs. Once a frame the output gets a snapshot of every voice that should be heard, so it
// never reads the sources while the game changes them (an audio thread mixes from its copy).

#include <engine/audio/AudioClip.h>

#include <cstdint>
#include <vector>

namespace engine {

struct AudioVoice {
    std::uint64_t source = 0; // id of the source's object
    bool oneShot = false;     // false: the source's main clip
    AudioClipPtr clip;
    double position = 0; // seconds into the clip at the time of the snapshot
    float volume = 1;    // the source's volume (times the one-shot's scale)
    float pitch = 1;
    bool loop = false;
};

struct AudioMix {
    double time = 0; // the engine's unscaled time at the snapshot
    float listenerVolume = 1;
    std::vector<AudioVoice> voices;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void submit(const AudioMix& mix) = 0;
};

} // namespace engine
