/*
 * Keeps a source's playback positions: play() and playOneShot() start voices at zero, and
 * advance() moves them on and ends those that have run out. Disabling stops everything, so
 * enabling again starts from the beginning, and only with playOnAwake.
 */
#include <engine/audio/AudioSource.h>

#include <cmath>

namespace engine {

void AudioSource::play() {
    if (!clip) return;
    m_main = {clip, 0, 1};
    m_playing = true;
}

void AudioSource::playOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    m_oneShots.push_back({c, 0, volumeScale});
}

void AudioSource::stop() {
    m_playing = false;
    m_main.position = 0;
    m_oneShots.clear();
}

void AudioSource::advance(double seconds) {
    // A negative pitch also moves playback forwards.
    const double step = seconds * std::fabs(pitch);
    if (m_playing && m_main.clip) {
        m_main.position += step;
        const double len = m_main.clip->length();
        if (m_main.position >= len) {
            // Wrapping keeps the overshoot: 2.5 s into a 2 s clip goes on at 0.5. A zero length
            // has no remainder, so it ends instead.
            if (loop && len > 0)
                m_main.position = std::fmod(m_main.position, len);
            else {
                m_playing = false;
                m_main.position = 0;
            }
        }
    }
    for (auto& v : m_oneShots)
        v.position += step;
    std::erase_if(m_oneShots,
                  [](const Voice& v) { return !v.clip || v.position >= v.clip->length(); });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

} // namespace engine
