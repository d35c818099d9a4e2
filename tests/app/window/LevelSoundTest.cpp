// What a player hears in a level, rendered the way the window makes it: the engine's voices
// go to the window's mixer once a frame and the mixer's samples are pulled frame by frame, as
// the sound card pulls them. The bus stands and then drives under the keyboard in level 1;
// the recording is looked at for the engine's hum, its pitch against the bus's speed, the
// pick-up chime and the silence of a muted game.

#include <app/GameSession.h>
#include <app/window/Mixer.h>
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioOutputSystem.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <engine/ui/Button.h>
#include <game/bus/PickupSounds.h>
#include <packages/vehicle/CarController.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace level_sound_test {

namespace {

using app::window::Mixer;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;
constexpr int kFrameSamples = 800; // kRate * kFrame
// The hum's clip repeats 36 times a second at pitch 1 (its cylinder firings).
constexpr float kHumHz = 36;

// The window's mixer behind the engine's audio output, pulled by hand instead of by SDL's
// audio thread: one frame of samples after every frame of the game.
struct Recorder final : engine::AudioOutput {
    Mixer mixer{kRate};
    void submit(const engine::AudioMix& mix) override { mixer.update(mix); }
    // The left channel of `frames` frames of the game.
    std::vector<float> record(engine::Engine& e, int frames) {
        std::vector<float> left;
        std::vector<float> block(2 * kFrameSamples);
        for (int i = 0; i < frames; ++i) {
            e.step(kFrame);
            std::fill(block.begin(), block.end(), 0.0f); // as the audio callback clears it
            for (int done = 0; done < kFrameSamples; done += 400)
                mixer.mix(block.data() + 2 * done, 400);
            for (int k = 0; k < kFrameSamples; ++k)
                left.push_back(block[2 * static_cast<size_t>(k)]);
        }
        return left;
    }
};

float rms(const std::vector<float>& s) {
    const double sum = std::inner_product(s.begin(), s.end(), s.begin(), 0.0);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(s.size(), 1))));
}

// The fundamental between 15 and 150 Hz by autocorrelation: the shortest period whose
// correlation comes close to the best, so that two periods are not taken for one.
float fundamental(const std::vector<float>& s) {
    const int shortest = kRate / 150, longest = kRate / 15;
    const int n = static_cast<int>(s.size()) - longest;
    std::vector<double> corr(static_cast<size_t>(longest + 1), 0.0);
    double best = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
        double c = 0, e0 = 0, e1 = 0;
        for (int i = 0; i < n; i += 2) {
            c += s[static_cast<size_t>(i)] * s[static_cast<size_t>(i + lag)];
            e0 += s[static_cast<size_t>(i)] * s[static_cast<size_t>(i)];
            e1 += s[static_cast<size_t>(i + lag)] * s[static_cast<size_t>(i + lag)];
        }
        corr[static_cast<size_t>(lag)] = c / std::sqrt(std::max(e0 * e1, 1e-12));
        best = std::max(best, corr[static_cast<size_t>(lag)]);
    }
    for (int lag = shortest + 1; lag < longest; ++lag) {
        const double c = corr[static_cast<size_t>(lag)];
        if (c >= 0.9 * best && c >= corr[static_cast<size_t>(lag - 1)] &&
            c >= corr[static_cast<size_t>(lag + 1)])
            return static_cast<float>(kRate) / static_cast<float>(lag);
    }
    return 0;
}

// The strength of one frequency (Goertzel), as an amplitude.
float tone(const std::vector<float>& s, float hz) {
    const double w = 2 * std::acos(-1.0) * hz / kRate, k = 2 * std::cos(w);
    double a = 0, b = 0;
    for (float x : s) {
        const double c = x + k * a - b;
        b = a;
        a = c;
    }
    const double power = a * a + b * b - k * a * b;
    return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(s.size()));
}

class LevelSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Options options;
        options.memorySettings = true;
        options.quiet = true;
        options.scene = "scene1";
        session = std::make_unique<app::GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        e().addSystem(std::make_unique<engine::AudioOutputSystem>(recorder));
        e().step(kFrame);
        engine::Object* start = e().find("btn_taptostart");
        ASSERT_TRUE(start);
        start->getComponent<engine::Button>()->click();
        recorder.record(e(), 60); // the level under way, the bus on its wheels
        engine::Object* bus = e().find("Bus 2");
        ASSERT_TRUE(bus);
        hum = bus->getComponent<engine::AudioSource>();
        car = bus->getComponent<vehicle::CarController>();
        ASSERT_TRUE(hum && car);
    }
    engine::Engine& e() { return session->engine(); }

    std::unique_ptr<app::GameSession> session;
    Recorder recorder;
    engine::AudioSource* hum = nullptr;
    vehicle::CarController* car = nullptr;
};

TEST_F(LevelSoundTest, TheHumSoundsWhileTheBusRunsAndRisesWithItsSpeed) {
    // Standing at idle.
    const std::vector<float> idle = recorder.record(e(), 30);
    const float idlePitch = hum->pitch, idleHz = fundamental(idle);
    EXPECT_LT(std::fabs(car->currentSpeed), 1.0f);
    EXPECT_GT(rms(idle), 0.03f) << "no hum while the bus stands";
    EXPECT_NEAR(idleHz, kHumHz * idlePitch, 0.05f * kHumHz * idlePitch);

    // Under way with the gas held, listened to over a few frames at a time as it speeds up.
    e().input().key(engine::Key::Up, true);
    recorder.record(e(), 120);
    const float pitchBefore = hum->pitch;
    const std::vector<float> driving = recorder.record(e(), 15);
    const float pitchAfter = hum->pitch, drivingHz = fundamental(driving);
    EXPECT_GT(car->currentSpeed, 10.0f);
    EXPECT_GT(rms(driving), 0.03f) << "no hum while the bus drives";
    EXPECT_GT(drivingHz, idleHz * 1.15f) << "idle " << idleHz << " Hz, driving " << drivingHz
                                         << " Hz at " << car->currentSpeed << " km/h";
    // What sounds is what the hum's pitch says, somewhere between the window's ends.
    const float low = std::min(pitchBefore, pitchAfter), high = std::max(pitchBefore, pitchAfter);
    EXPECT_GE(drivingHz, kHumHz * low * 0.95f);
    EXPECT_LE(drivingHz, kHumHz * high * 1.05f);
}

TEST_F(LevelSoundTest, ThePickUpChimePlaysWhenAsked) {
    auto* sounds = engine::findObjectOfType<game::PickupSounds>();
    ASSERT_TRUE(sounds);
    const std::vector<float> before = recorder.record(e(), 20);
    sounds->PlaypickUpSound();
    const std::vector<float> chime = recorder.record(e(), 20); // its two notes, 0.36 s
    // The chime's notes, E5 and B5, over the hum, which has next to nothing up there.
    for (float hz : {659.25f, 987.77f}) {
        EXPECT_GT(tone(chime, hz), 0.01f) << hz << " Hz";
        EXPECT_GT(tone(chime, hz), 10 * tone(before, hz)) << hz << " Hz";
    }
    EXPECT_GT(rms(chime), rms(before));
}

TEST_F(LevelSoundTest, AListenerVolumeOfZeroSilencesTheGame) {
    auto* sounds = engine::findObjectOfType<game::PickupSounds>();
    ASSERT_TRUE(sounds);
    e().input().key(engine::Key::Up, true);
    EXPECT_GT(rms(recorder.record(e(), 20)), 0.03f);
    engine::AudioListener::setVolume(0);
    recorder.record(e(), 3); // the volume eases down over a few milliseconds
    sounds->PlaypickUpSound();
    const std::vector<float> muted = recorder.record(e(), 30);
    EXPECT_LT(rms(muted), 1e-5f);
    EXPECT_TRUE(hum->isPlaying()) << "muting is the listener's, not the sources'";
}

} // namespace

} // namespace level_sound_test
