#pragma once
// Mixes the game's voices into stereo samples. Once a frame it is told which voices should
// sound (a snapshot of the audio sources); between snapshots it plays them on by itself, so
// playback stays smooth however the frames fall.
//
// A voice of a snapshot is the same sound as one already playing when source, clip and kind
// agree and its position is where the game's clock says the earlier one should be by now;
// it then carries on from the mixer's own position. Anything else (play() again, a second
// one-shot of the clip) is a new sound. Voices missing from a snapshot fade out over a few
// milliseconds instead of clicking.
//
// Not thread-safe by itself: the audio output calls `update` and `mix` under one lock.

#include <engine/audio/AudioOutput.h>

#include <vector>

namespace app::window {

class Mixer {
public:
    explicit Mixer(int sampleRate) : m_rate(sampleRate) {}

    void update(const engine::AudioMix& mix);
    // Adds `frames` stereo frames (left, right interleaved) to `out`.
    void mix(float* out, int frames);

    int sampleRate() const { return m_rate; }
    // Voices sounding or fading out.
    size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        std::uint64_t source = 0;
        bool oneShot = false;
        engine::AudioClipPtr clip;
        double position = 0; // the mixer's playing position, seconds into the clip
        double reported = 0; // where the game said it was at the last snapshot
        float volume = 0, targetVolume = 0;
        float pitch = 1;
        bool loop = false;
        float gain = 0, targetGain = 1; // fades in and out
        bool done = false;              // ran out, or faded away
        bool matched = false;
    };
    Voice* match(const engine::AudioVoice& v, double elapsed);
    void mixVoice(Voice& v, float* out, int frames);

    int m_rate;
    std::vector<Voice> m_voices;
    double m_lastTime = -1;
    float m_listener = 1, m_targetListener = 1;
};

} // namespace app::window
