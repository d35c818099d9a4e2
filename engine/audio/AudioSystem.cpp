/*
 * Advances the active sources by the frame's unscaled time, main clips and one-shots alike.
 */
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>

namespace engine {

void AudioSystem::lateFrame() {
    const double dt = Time::unscaledDeltaTime();
    for (AudioSource* s : Engine::current().active<AudioSource>())
        s->advance(dt);
}

} // namespace engine
