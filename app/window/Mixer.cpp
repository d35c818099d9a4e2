#include <app/window/Mixer.h>

#include <algorithm>
#include <cmath>

namespace app::window {

namespace {

// The game moves a voice on by frame time times pitch, so its next position is known almost
// exactly; the slack covers a pitch change during the frame. Two one-shots of one clip started
// a frame apart lie a whole frame apart.
constexpr double kSameSound = 0.006;
constexpr float kFadeSeconds = 0.006f;
constexpr float kRampSeconds = 0.02f; // volume and listener changes

float softClip(float x) {
    const float a = std::fabs(x);
    if (a <= 0.8f) return x;
    return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
}

double gap(double a, double b, double length, bool loop) {
    double d = std::fabs(a - b);
    if (loop && length > 0) {
        d = std::fmod(d, length);
        d = std::min(d, length - d);
    }
    return d;
}

} // namespace

Mixer::Voice* Mixer::match(const engine::AudioVoice& v, double elapsed) {
    Voice* best = nullptr;
    double bestGap = kSameSound;
    for (Voice& m : m_voices) {
        if (m.matched || m.targetGain == 0 || m.source != v.source || m.oneShot != v.oneShot ||
            m.clip != v.clip)
            continue;
        const double expected = m.reported + elapsed * m.pitch;
        const double d = gap(expected, v.position, v.clip->length(), v.loop);
        if (d <= bestGap) {
            bestGap = d;
            best = &m;
        }
    }
    return best;
}

void Mixer::update(const engine::AudioMix& mix) {
    const double elapsed = m_lastTime < 0 ? 0 : std::max(0.0, mix.time - m_lastTime);
    m_targetListener = std::max(0.0f, mix.listenerVolume);
    // The first snapshot sets the volume outright: a silenced game starts silent.
    if (m_lastTime < 0) m_listener = m_targetListener;
    m_lastTime = mix.time;
    for (Voice& m : m_voices)
        m.matched = false;
    std::vector<Voice> added;
    for (const engine::AudioVoice& v : mix.voices) {
        if (!v.clip || v.clip->samples().empty()) continue;
        if (Voice* m = match(v, elapsed)) {
            m->matched = true;
            m->reported = v.position;
            m->targetVolume = v.volume;
            m->pitch = std::fabs(v.pitch);
            m->loop = v.loop;
            continue;
        }
        Voice n;
        n.source = v.source;
        n.oneShot = v.oneShot;
        n.clip = v.clip;
        n.reported = v.position;
        n.pitch = std::fabs(v.pitch);
        // A sound that began during the last frame plays from its very start (a frame late,
        // which nobody hears); one joined part-way fades in.
        const bool fresh = v.position <= std::max(elapsed, 1.0 / 30) * n.pitch + 1e-4;
        n.position = fresh ? 0 : v.position;
        n.gain = fresh ? 1.0f : 0.0f;
        n.volume = n.targetVolume = v.volume;
        n.loop = v.loop;
        n.matched = true;
        added.push_back(std::move(n));
    }
    // Sounds that ran out are dropped once the game stops reporting them too, so a late
    // report cannot start their tail again.
    std::erase_if(m_voices, [](const Voice& v) { return v.done && !v.matched; });
    for (Voice& m : m_voices)
        if (!m.matched) m.targetGain = 0;
    for (Voice& n : added)
        m_voices.push_back(std::move(n));
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const auto& s = v.clip->samples();
    const double clipRate = v.clip->sampleRate();
    const double length = static_cast<double>(s.size()) / clipRate;
    const double step = v.pitch / m_rate;
    const float fadeStep = 1.0f / (kFadeSeconds * static_cast<float>(m_rate));
    const float ramp = 1.0f / (kRampSeconds * static_cast<float>(m_rate));
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop || length <= 0) {
                v.done = true;
                return;
            }
            v.position = std::fmod(v.position, length);
        }
        const double at = v.position * clipRate;
        const size_t k = std::min(static_cast<size_t>(at), s.size() - 1);
        const size_t next = k + 1 < s.size() ? k + 1 : (v.loop ? 0 : k);
        const float frac = static_cast<float>(at - static_cast<double>(k));
        const float sample = s[k] + (s[next] - s[k]) * frac;

        v.gain += std::clamp(v.targetGain - v.gain, -fadeStep, fadeStep);
        v.volume += std::clamp(v.targetVolume - v.volume, -ramp, ramp);
        const float value = sample * v.volume * v.gain * m_listener;
        out[2 * i] += value;
        out[2 * i + 1] += value;
        v.position += step;
        if (v.targetGain == 0 && v.gain <= 0) {
            v.done = true;
            return;
        }
    }
}

void Mixer::mix(float* out, int frames) {
    // The listener's volume moves once per block; a block is a few milliseconds long.
    const float blockRamp =
        static_cast<float>(frames) / (kRampSeconds * static_cast<float>(m_rate));
    m_listener += std::clamp(m_targetListener - m_listener, -blockRamp, blockRamp);
    for (Voice& v : m_voices)
        if (!v.done) mixVoice(v, out, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = softClip(out[i]);
}

} // namespace app::window
