// The mixer as the game drives it: a snapshot of the voices once a frame, samples pulled by
// the sound card in between.

#include <app/window/Mixer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace mixer_test {

namespace {

using app::window::Mixer;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMix;
using engine::AudioVoice;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;

AudioClipPtr sine(float hz, float seconds) {
    constexpr int kClipRate = 22050;
    std::vector<float> s(static_cast<size_t>(seconds * kClipRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / kClipRate);
    return std::make_shared<AudioClip>("sine", std::move(s), kClipRate);
}

std::vector<float> pull(Mixer& m, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
    // In blocks as a sound card asks for them.
    for (int done = 0; done < frames; done += 512)
        m.mix(out.data() + 2 * done, std::min(512, frames - done));
    return out;
}

float loudness(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); i += 2)
        sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, (s.size() - from) / 2)));
}

int crossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 2; i < s.size(); i += 2)
        if ((s[i - 2] < 0) != (s[i] < 0)) ++n;
    return n;
}

AudioMix mixOf(double time, std::vector<AudioVoice> voices, float listener = 1) {
    return {time, listener, std::move(voices)};
}

TEST(MixerTest, PlaysVoicesUnderTheListenerVolume) {
    const auto clip = sine(440, 1);
    struct Case {
        const char* what;
        float volume, listener;
        bool audible;
    } cases[] = {
        {"full", 1, 1, true},
        {"quiet source", 0.2f, 1, true},
        {"source at zero", 0, 1, false},
        {"listener at zero", 1, 0, false},
    };
    float full = 0;
    for (const auto& c : cases) {
        Mixer m(kRate);
        m.update(mixOf(0, {{1, false, clip, 0, c.volume, 1, false}}, c.listener));
        const float level = loudness(pull(m, 0.2), 2 * 4800); // after the volume ramps settle
        if (c.volume == 1 && c.listener == 1) full = level;
        if (c.audible)
            EXPECT_GT(level, 0.05f * c.volume) << c.what;
        else
            EXPECT_LT(level, 1e-3f) << c.what;
    }
    EXPECT_GT(full, 0.3f); // a sine of amplitude 0.5
}

TEST(MixerTest, PitchChangesTheFrequency) {
    const auto clip = sine(200, 2);
    int counted[2] = {};
    const float pitches[2] = {1, 2};
    for (int i = 0; i < 2; ++i) {
        Mixer m(kRate);
        m.update(mixOf(0, {{1, false, clip, 0, 1, pitches[i], false}}));
        counted[i] = crossings(pull(m, 0.5));
    }
    EXPECT_NEAR(counted[0], 200, 4); // two crossings a cycle, half a second
    EXPECT_NEAR(counted[1], 400, 6);
}

TEST(MixerTest, LoopsGoOnAndOtherClipsEnd) {
    const auto clip = sine(300, 0.1f);
    for (bool loop : {true, false}) {
        Mixer m(kRate);
        m.update(mixOf(0, {{1, false, clip, 0, 1, 1, loop}}));
        const auto s = pull(m, 0.3);
        const float late = loudness(s, 2 * static_cast<size_t>(0.2 * kRate));
        if (loop)
            EXPECT_GT(late, 0.2f);
        else
            EXPECT_LT(late, 1e-4f);
    }
}

TEST(MixerTest, AStoppedVoiceFadesOutAtOnce) {
    const auto clip = sine(440, 1);
    Mixer m(kRate);
    m.update(mixOf(0, {{1, false, clip, 0, 1, 1, true}}));
    pull(m, kFrame);
    m.update(mixOf(kFrame, {})); // stop()
    const auto s = pull(m, 0.05);
    EXPECT_LT(loudness(s, 2 * static_cast<size_t>(0.01 * kRate)), 1e-4f);
    m.update(mixOf(2 * kFrame, {}));
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, FollowsTheGamesClockAndTellsNewSoundsFromOld) {
    const auto clip = sine(440, 1);
    Mixer m(kRate);
    // Frame by frame the game reports the voice where its clock has moved it: one sound.
    double t = 0, position = 0;
    for (int frame = 0; frame < 10; ++frame) {
        m.update(mixOf(t, {{1, false, clip, position, 1, 1.5f, true}}));
        pull(m, kFrame);
        t += kFrame;
        position += kFrame * 1.5;
    }
    EXPECT_EQ(m.voiceCount(), 1u);

    // play() again: back at the start, a new sound (the old one fades out).
    m.update(mixOf(t, {{1, false, clip, kFrame, 1, 1.5f, true}}));
    EXPECT_EQ(m.voiceCount(), 2u);

    // Two one-shots of one clip, a frame apart: two sounds.
    Mixer shots(kRate);
    shots.update(mixOf(0, {{1, true, clip, kFrame, 1, 1, false}}));
    pull(shots, kFrame);
    shots.update(mixOf(
        kFrame, {{1, true, clip, 2 * kFrame, 1, 1, false}, {1, true, clip, kFrame, 1, 1, false}}));
    EXPECT_EQ(shots.voiceCount(), 2u);
}

} // namespace

} // namespace mixer_test
