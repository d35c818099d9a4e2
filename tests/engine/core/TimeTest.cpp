// Game time as components see it: the time scale, fixed steps and level time.

#include "CoreFixture.h"

#include <stdexcept>

namespace time_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Probe;

namespace {

// Reads the clock the way the game does, every frame and every fixed step.
class Clock : public Behaviour {
public:
    // Inside a fixed step deltaTime gives the length of the step, not of the frame. Only the
    // latest value is kept.
    void fixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void update() override {
        deltas.push_back(Time::deltaTime());
        times.push_back(Time::time());
    }
    void lateUpdate() override { lateDeltas.push_back(Time::deltaTime()); }

    int fixedSteps = 0;
    // Stays at -1 until a fixed step has run.
    float fixedDelta = -1;
    std::vector<float> deltas, lateDeltas, times;
};

class TimeTest : public CoreTest {
protected:
    // Creates the scene first, so a test should call this before adding objects of its own.
    Clock& makeClock() {
        e.createScene();
        return e.createObject("clock").addComponent<Clock>();
    }
};

// A step lasts 0.02 seconds of game time, so the expected count is 50 times the scale: 45 at 0.9.
struct ScaleCase {
    float scale;
    int fixedStepsPerSecond;
};

class TimeScale : public TimeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, ScalesFrameTimeAndFixedSteps) {
    const auto [scale, steps] = GetParam();
    Clock& clock = makeClock();
    Time::setTimeScale(scale);
    // Sixty frames make one real second, so game time ends up equal to the scale.
    frames(60);

    // Updates keep coming while the game is frozen; they just see a delta of zero.
    ASSERT_EQ(clock.deltas.size(), 60u);
    for (float d : clock.deltas)
        EXPECT_FLOAT_EQ(d, static_cast<float>(kFrame * scale));
    EXPECT_EQ(clock.fixedSteps, steps);
    // With the game frozen no step has run, and there is no step length to compare.
    if (steps > 0) {
        EXPECT_FLOAT_EQ(clock.fixedDelta, 0.02f);
    }
    EXPECT_NEAR(Time::time(), scale, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(kFrame));
}

INSTANTIATE_TEST_SUITE_P(Playing_Frozen_Slowed, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, 50}, ScaleCase{0.0f, 0},
                                           ScaleCase{0.9f, 45}));

TEST_F(TimeTest, ScaleChangedDuringAFrameCountsFromTheNextFrame) {
    Clock& clock = makeClock();
    // A component earlier in the frame freezes the game in the third frame's update.
    clock.gameObject().addComponent<Probe>("freezer").on("update", [](Probe&) {
        if (Time::frameCount() == 3) Time::setTimeScale(0);
    });
    frames(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    ASSERT_EQ(clock.deltas.size(), 5u);
    // Index 2 is the third frame. Its late update comes after the freeze and still sees the full
    // delta; the zero shows from index 3 on.
    EXPECT_FLOAT_EQ(clock.deltas[2], static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(clock.lateDeltas[2], static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(clock.deltas[3], 0.0f);
    EXPECT_FLOAT_EQ(clock.deltas[4], 0.0f);
    EXPECT_FLOAT_EQ(clock.times[4], clock.times[2]);
}

TEST_F(TimeTest, FixedStepsFollowGameTimeAcrossScaleChanges) {
    Clock& clock = makeClock();
    frames(30); // half a second playing: 25 steps
    Time::setTimeScale(0);
    frames(120);
    // Two frozen seconds add no steps.
    EXPECT_EQ(clock.fixedSteps, 25);
    Time::setTimeScale(0.9f);
    frames(60);
    // One second at 0.9 adds 45 steps, and the frozen time is not caught up.
    EXPECT_EQ(clock.fixedSteps, 25 + 45);
}

TEST_F(TimeTest, LevelTimeRestartsWithEachSceneLoad) {
    // Filled in by the start of the second scene's reader, which runs in the first frame after the
    // load.
    float seenAtLoad = -1;
    e.registerScene(0, "first", [](Scene& s) { s.createObject("clock").addComponent<Clock>(); });
    e.registerScene(1, "second", [&](Scene& s) {
        s.createObject("reader").addComponent<Probe>("reader").on(
            "start", [&](Probe&) { seenAtLoad = Time::timeSinceLevelLoad(); });
    });
    e.loadSceneNow(0);
    Time::setTimeScale(0.5f);
    // One real second at half speed gives half a second of level time.
    frames(60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-5);

    SceneManager::loadScene(1);
    frames(1); // the load happens at the end of this frame
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
    frames(30);
    // The new scene's first frame counts from the load; game and real time run on.
    EXPECT_NEAR(seenAtLoad, kFrame * 0.5, 1e-5);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 30 * kFrame * 0.5, 1e-4);
    // 60 frames before the request, one that ends with the load and 30 after it make 91, or about
    // 0.758 seconds of game time at half speed.
    EXPECT_NEAR(Time::time(), 91 * kFrame * 0.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 91 * kFrame, 1e-4);
}

TEST_F(TimeTest, FixedStepSeesGameTimeOfTheStep) {
    // Called for the scene it creates; the clock itself is not read here.
    makeClock();
    std::vector<float> stepTimes;
    e.createObject("stepper").addComponent<Probe>("stepper").on(
        "fixedUpdate", [&](Probe&) { stepTimes.push_back(Time::time()); });
    frames(60);
    ASSERT_EQ(stepTimes.size(), 50u);
    // Each step sees the time at its own end, from 0.02 for the first to 1.0 for the fiftieth, not
    // the time of the frame it runs in.
    for (size_t i = 0; i < stepTimes.size(); ++i)
        EXPECT_NEAR(stepTimes[i], 0.02 * static_cast<double>(i + 1), 1e-5);
}

// Each engine's clock is its own: one made, run and gone inside another's life leaves the first
// reading its own frame time again, in its frames and its fixed steps.
TEST_F(TimeTest, AnEngineMadeAndGoneLeavesTheOthersClockItsOwn) {
    Clock& outer = makeClock();
    frames(2);
    {
        engine::Engine other{{.standardSystems = false}};
        other.createScene();
        Clock& inner = other.createObject("clock").addComponent<Clock>();
        other.step(1.0 / 30);
        other.step(1.0 / 30);
        ASSERT_EQ(inner.deltas.size(), 2u);
        EXPECT_FLOAT_EQ(inner.deltas.back(), 1.0f / 30);
        frames(1); // the first engine runs while the other still stands
        ASSERT_EQ(outer.deltas.size(), 3u);
        EXPECT_FLOAT_EQ(outer.deltas.back(), static_cast<float>(kFrame));
        other.step(1.0 / 30);
        EXPECT_FLOAT_EQ(inner.deltas.back(), 1.0f / 30);
    }
    frames(3);
    ASSERT_EQ(outer.deltas.size(), 6u);
    for (float d : outer.deltas)
        EXPECT_FLOAT_EQ(d, static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(outer.fixedDelta, 0.02f);
}

TEST(TimeWithoutEngine, AskingForTheFrameTimeFailsAsAskingForTheEngineDoes) {
    EXPECT_THROW(Time::deltaTime(), std::logic_error);
}

} // namespace

} // namespace time_test
