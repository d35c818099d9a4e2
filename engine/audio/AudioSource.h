#pragma once
// A sound source on an object. Playback runs in real (unscaled) time at the source's pitch, so
// a frozen game still plays its sounds. A non-looping clip stops playing when it has run out;
// one-shots play beside the main clip and do not count as playing.

#include <engine/audio/AudioClip.h>
#include <engine/core/Core.h>

#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    struct Voice {
        AudioClipPtr clip;
        double position = 0; // seconds into the clip
        float volume = 1;
    };

    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void stop();
    void pause() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    // Seconds into the main clip.
    double time() const { return m_main.position; }
    const Voice* mainVoice() const { return m_playing ? &m_main : nullptr; }
    const std::vector<Voice>& oneShots() const { return m_oneShots; }

    // Moves playback on by `seconds` of real time (the audio system, once a frame).
    void advance(double seconds);

    void onEnable() override;
    void onDisable() override;
    void reflect(FieldVisitor& v) override {
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }

private:
    Voice m_main;
    bool m_playing = false;
    std::vector<Voice> m_oneShots;
};

} // namespace engine
