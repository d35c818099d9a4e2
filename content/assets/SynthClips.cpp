#include <content/assets/Synth.h>
#include <content/assets/SynthClips.h>

namespace content::assets {

using namespace synth;

namespace {

engine::AudioClipPtr clip(const char* name, std::vector<float> samples) {
    return std::make_shared<engine::AudioClip>(name, std::move(samples), kRate);
}

std::vector<float> makeEngineHum() {
    // Every partial fits a whole number of cycles into the loop, so its end meets its start.
    constexpr float kLoopSeconds = 1.0f;
    constexpr float kFiring = 36.0f; // cylinder firings per second at idle
    const int n = samplesFor(kLoopSeconds);
    std::vector<float> s(static_cast<size_t>(n));
    const float partials[][2] = {{1, 1.0f},  {2, 0.55f}, {3, 0.35f}, {4, 0.22f},
                                 {6, 0.12f}, {8, 0.07f}, {11, 0.04f}};
    for (int i = 0; i < n; ++i) {
        const float t = timeOf(i);
        float v = 0;
        for (auto& [h, a] : partials)
            v += a * std::sin(kTau * kFiring * h * t + h * 0.7f);
        // The engine's uneven beat: a slow swell at a whole number of cycles per loop.
        v *= 0.8f + 0.2f * std::sin(kTau * 6.0f * t);
        s[static_cast<size_t>(i)] = v;
    }
    normalise(s, 0.5f);
    return s;
}

std::vector<float> makeExplosion() {
    const int n = samplesFor(2.2f);
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(7);
    float low = 0, lower = 0;
    for (int i = 0; i < n; ++i) {
        const float t = timeOf(i);
        // Noise through two low-pass stages that close as the blast dies down.
        const float cutoff = 0.02f + 0.35f * std::exp(-t * 5.0f);
        low += (noise.next() - low) * cutoff;
        lower += (low - lower) * cutoff;
        const float body = lower * pluck(t, 0.004f, 2.2f) * 4.0f;
        const float thump = std::sin(kTau * (55.0f - 25.0f * t) * t) * pluck(t, 0.002f, 7.0f);
        s[static_cast<size_t>(i)] = body + 0.8f * thump;
    }
    normalise(s, 0.9f);
    return s;
}

std::vector<float> makeClick() {
    const int n = samplesFor(0.04f);
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(3);
    for (int i = 0; i < n; ++i) {
        const float t = timeOf(i);
        const float tone = std::sin(kTau * 1800.0f * t) * pluck(t, 0.0005f, 140.0f);
        const float tick = noise.next() * pluck(t, 0, 400.0f);
        s[static_cast<size_t>(i)] = 0.7f * tone + 0.3f * tick;
    }
    normalise(s, 0.6f);
    return s;
}

std::vector<float> makeDoorHiss() {
    // The air of the door's rams let out: a burst of bright noise that thins away, with the
    // thud of the leaves reaching their stops at the end.
    constexpr float kLength = 0.7f;
    const int n = samplesFor(kLength);
    std::vector<float> s(static_cast<size_t>(n));
    Noise noise(11);
    float low = 0;
    for (int i = 0; i < n; ++i) {
        const float t = timeOf(i);
        const float white = noise.next();
        low += (white - low) * 0.3f;
        const float hiss = (white - low) * pluck(t, 0.01f, 5.0f);
        const float thud = std::sin(kTau * 90.0f * t) * pluck(t - 0.55f, 0.003f, 30.0f);
        s[static_cast<size_t>(i)] = hiss + 0.6f * thud;
    }
    normalise(s, 0.6f);
    return s;
}

} // namespace

engine::AudioClipPtr engineHum() {
    static const engine::AudioClipPtr c = clip("engine", makeEngineHum());
    return c;
}

engine::AudioClipPtr explosion() {
    static const engine::AudioClipPtr c = clip("explosion", makeExplosion());
    return c;
}

engine::AudioClipPtr buttonClick() {
    static const engine::AudioClipPtr c = clip("click", makeClick());
    return c;
}

engine::AudioClipPtr doorHiss() {
    static const engine::AudioClipPtr c = clip("doorHiss", makeDoorHiss());
    return c;
}

} // namespace content::assets
