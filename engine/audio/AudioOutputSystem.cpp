/*
 * Gathers the voices of the active sources into one mix and submits it to the output once a frame.
 * The mix holds its own clip pointers and numbers, so the output need not go back to the sources.
 */
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioOutputSystem.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

namespace engine {

AudioMix AudioOutputSystem::snapshot() {
    AudioMix mix;
    mix.time = Time::unscaledTime();
    mix.listenerVolume = AudioListener::volume();
    for (AudioSource* s : Engine::current().active<AudioSource>()) {
        const std::uint64_t id = s->gameObject().id();
        // mainVoice() is null while a source is paused, but its one-shots are still gathered
        // below.
        if (const AudioSource::Voice* v = s->mainVoice(); v && v->clip)
            mix.voices.push_back(
                {id, false, v->clip, v->position, s->volume * v->volume, s->pitch, s->loop});
        for (const AudioSource::Voice& v : s->oneShots())
            if (v.clip)
                mix.voices.push_back(
                    {id, true, v.clip, v.position, s->volume * v.volume, s->pitch, false});
    }
    return mix;
}

void AudioOutputSystem::lateFrame() {
    m_output.submit(snapshot());
}

} // namespace engine
