#pragma once
// Hands the voices of the playing sources to an audio output, once a frame, after the audio
// system has moved playback on. Enabled sources on active objects are heard.

#include <engine/audio/AudioOutput.h>
#include <engine/core/System.h>

namespace engine {

class AudioOutputSystem final : public System {
public:
    explicit AudioOutputSystem(AudioOutput& output) : m_output(output) {}

    void lateFrame() override;

    // The running engine's voices now.
    static AudioMix snapshot();

private:
    AudioOutput& m_output;
};

} // namespace engine
