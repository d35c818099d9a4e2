#pragma once
// The few building blocks the sounds made in code share: a sample buffer at a fixed rate,
// notes by pitch, envelopes and noise.

#include <engine/math/Math.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace content::assets::synth {

inline constexpr int kRate = 22050;
inline constexpr float kTau = 2 * engine::math::kPi;

inline int samplesFor(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(kRate));
}
inline float timeOf(int sample) {
    return static_cast<float>(sample) / static_cast<float>(kRate);
}
// Frequency of a MIDI note number (69 is A4 at 440 Hz).
inline float noteHz(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}
// Rises over `attack` seconds, then falls away exponentially at `decay` per second.
inline float pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    const float rise = attack > 0 ? engine::math::clamp01(t / attack) : 1.0f;
    return rise * std::exp(-t * decay);
}

// Repeatable white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : m_state(seed) {}
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t m_state;
};

// Scales the samples so the loudest is at `peak`.
inline void normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s)
            v *= peak / top;
}

} // namespace content::assets::synth
