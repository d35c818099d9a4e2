#pragma once
// The game's sound on the sound card through SDL2: the mixer runs on SDL's audio thread and
// takes the frame's snapshot under a lock, so neither side ever sees the other half-done.

#include <app/window/Mixer.h>
#include <engine/audio/AudioOutput.h>

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>

namespace app::window {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Null, with `error` set, when no audio device opens (SDL's audio must be initialised).
    static std::unique_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void submit(const engine::AudioMix& mix) override;
    int sampleRate() const { return m_mixer.sampleRate(); }
    // A paused device plays nothing and takes no samples from the mixer, which carries on
    // where it was once the device plays again.
    void setPaused(bool paused);
    bool paused() const;

private:
    explicit SdlAudioOutput(int rate) : m_mixer(rate) {}
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    std::mutex m_lock;
    Mixer m_mixer;
};

} // namespace app::window
