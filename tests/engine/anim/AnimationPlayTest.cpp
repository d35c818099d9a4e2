// Playing clips: curves sampled in game time, wrap modes, tracks addressed by child path, the
// default clip and play by name.

#include "AnimFixture.h"

namespace animation_play_test {

using namespace engine;
using animtest::AnimTest;
using animtest::slide;

namespace {

struct SampleCase {
    double at; // seconds since the clip started
    float x;   // expected local x of "body"
    bool playing;
};

class CurveOverTime : public AnimTest, public ::testing::WithParamInterface<SampleCase> {};

// Keyframes at 0.25 s (x 2), 0.75 s (x 4) and 1 s (x 0) of a 1 s clip played once: before the
// first keyframe the first value holds, between two they mix linearly, at the end the clip
// stops and leaves the last pose.
TEST_P(CurveOverTime, SamplesLinearlyAndHoldsTheEndOfAClipPlayedOnce) {
    const auto [at, expectedX, playing] = GetParam();
    AnimationClip clip{.name = "wave", .length = 1, .wrapMode = WrapMode::Once};
    // Given out of order: the component sorts keyframes by time.
    clip.tracks.push_back(
        {.path = "body", .position = {{0.75f, {4, 0, 0}}, {0.25f, {2, 0, 0}}, {1, {0, 0, 0}}}});
    anim->addClip(clip);
    played("wave");
    seconds(at);
    EXPECT_FLOAT_EQ(x(body), expectedX);
    EXPECT_EQ(anim->isPlaying("wave"), playing);
    EXPECT_EQ(anim->isPlaying(), playing);
}

INSTANTIATE_TEST_SUITE_P(Anim, CurveOverTime,
                         ::testing::Values(SampleCase{0, 2, true}, SampleCase{0.125, 2, true},
                                           SampleCase{0.5, 3, true}, SampleCase{0.875, 2, true},
                                           SampleCase{1, 0, false}, SampleCase{3, 0, false}));

struct WrapCase {
    WrapMode clip, component;
    float xAfterOneAndAQuarter; // of a 1 s slide from 0 to 4
    bool playing;
};

class Wrapping : public AnimTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, AClipOfDefaultModeTakesTheComponentsMode) {
    const auto [clipMode, componentMode, expectedX, playing] = GetParam();
    anim->wrapMode = componentMode;
    anim->addClip(slide("go", "body", 0, 4, 1, clipMode));
    played("go");
    seconds(1.25);
    EXPECT_FLOAT_EQ(x(body), expectedX);
    EXPECT_EQ(anim->isPlaying("go"), playing);
}

INSTANTIATE_TEST_SUITE_P(Anim, Wrapping,
                         ::testing::Values(WrapCase{WrapMode::Default, WrapMode::Once, 4, false},
                                           WrapCase{WrapMode::Default, WrapMode::Loop, 1, true},
                                           WrapCase{WrapMode::Loop, WrapMode::Once, 1, true},
                                           WrapCase{WrapMode::Once, WrapMode::Loop, 4, false}));

TEST_F(AnimTest, ALoopPlaysOnForManyRounds) {
    anim->wrapMode = WrapMode::Loop;
    anim->addClip(slide("go", "body", 0, 4, 0.5f));
    played("go");
    seconds(100.125);
    EXPECT_FLOAT_EQ(x(body), 1);
    EXPECT_TRUE(anim->isPlaying("go"));
    EXPECT_FLOAT_EQ(anim->time("go"), 100.125f);
}

TEST_F(AnimTest, RotationsTurnAlongTheShorterArc) {
    AnimationClip clip{.name = "turn", .length = 1};
    // 350 degrees is 10 degrees the other way: halfway from 10 is 0, not 180.
    clip.tracks.push_back({.path = "body/arm",
                           .rotation = {{0, math::euler(0, 10, 0)}, {1, math::euler(0, 350, 0)}}});
    anim->addClip(clip);
    played("turn");
    seconds(0.5);
    const Quat q = arm->transform().localRotation();
    EXPECT_NEAR(std::abs(glm::dot(q, math::identity())), 1, 1e-5);

    seconds(0.25); // three quarters: 355 degrees
    const Vec3 forward = arm->transform().localRotation() * math::kForward;
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * math::kRad2Deg, -5, 1e-3);
}

TEST_F(AnimTest, TracksReachTheObjectAndItsChildrenByPathAndWriteOnlyTheirCurves) {
    person->transform().setLocalPosition({7, 8, 9});
    body->transform().setLocalRotation(math::euler(0, 30, 0));
    AnimationClip clip{.name = "pose", .length = 1};
    clip.tracks.push_back({.path = "", .scale = {{0, Vec3(2)}}});
    clip.tracks.push_back({.path = "body", .position = {{0, {1, 0, 0}}}});
    clip.tracks.push_back({.path = "body/arm", .position = {{0, {0, 3, 0}}}});
    clip.tracks.push_back({.path = "body/leg", .position = {{0, {5, 5, 5}}}}); // no such child
    anim->addClip(clip);
    played("pose");

    EXPECT_EQ(person->transform().localScale(), Vec3(2));
    EXPECT_EQ(person->transform().localPosition(), Vec3(7, 8, 9)); // no curve: left alone
    EXPECT_EQ(body->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_NEAR(body->transform().localEulerAngles().y, 30, 1e-3);
    EXPECT_EQ(arm->transform().localPosition(), Vec3(0, 3, 0));
}

TEST_F(AnimTest, AChildRemovedWhilePlayingIsSkipped) {
    anim->wrapMode = WrapMode::Loop;
    AnimationClip clip = slide("go", "body", 0, 4);
    clip.tracks.push_back({.path = "body/arm", .position = {{0, {1, 0, 0}}, {1, {2, 0, 0}}}});
    anim->addClip(clip);
    played("go");
    seconds(0.25);
    e.destroyImmediate(*arm);
    // Likely to take the removed arm's place in memory: the clip must not reach it.
    Object& newcomer = e.createObject("newcomer");
    seconds(0.25);
    EXPECT_FLOAT_EQ(x(body), 2);
    EXPECT_TRUE(anim->isPlaying("go"));
    EXPECT_EQ(newcomer.transform().localPosition(), Vec3(0));
}

TEST_F(AnimTest, PlayingByNameStopsTheOtherClipsOfItsLayerOnly) {
    anim->wrapMode = WrapMode::Loop;
    anim->addClip(slide("a", "body", 0, 1));
    anim->addClip(slide("b", "body", 0, 2));
    AnimationClip wave = slide("wave", "body/arm", 0, 1);
    wave.layer = 1;
    anim->addClip(wave);
    anim->play("wave");
    played("a");
    seconds(0.5);

    played("b"); // from its start
    EXPECT_FALSE(anim->isPlaying("a"));
    EXPECT_TRUE(anim->isPlaying("b"));
    EXPECT_TRUE(anim->isPlaying("wave"));
    EXPECT_FLOAT_EQ(x(body), 0);
    EXPECT_FLOAT_EQ(anim->time("b"), 0);

    // An unknown clip changes nothing.
    EXPECT_FALSE(anim->play("run"));
    frames(1);
    EXPECT_TRUE(anim->isPlaying("b"));
    EXPECT_FALSE(anim->isPlaying("run"));
}

TEST_F(AnimTest, TheSecondOfTwoClipsPlayedOnOneLayerIsTheOneThatPlays) {
    anim->wrapMode = WrapMode::Loop;
    anim->addClip(slide("arm", "body/arm", 0, 1));
    anim->addClip(slide("trunk", "body", 0, 2));
    anim->play("arm");
    anim->play("trunk");
    seconds(1);
    EXPECT_FALSE(anim->isPlaying("arm"));
    EXPECT_TRUE(anim->isPlaying("trunk"));
    EXPECT_FLOAT_EQ(x(arm), 0);
}

TEST_F(AnimTest, StopHoldsThePoseAndEndsPlaying) {
    anim->addClip(slide("go", "body", 0, 4));
    played("go");
    seconds(0.5);
    anim->stop();
    seconds(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(x(body), 2);
    // Played again, it starts over.
    played("go");
    EXPECT_FLOAT_EQ(x(body), 0);
    anim->stop("go");
    EXPECT_FALSE(anim->isPlaying("go"));
}

// A clip that has played alone for a while, its frames only running its time on, is changed:
// the change shows on the frames after as it would on a clip just started.
TEST_F(AnimTest, WhatChangesAClipPlayingAloneShowsOnTheNextFrames) {
    anim->wrapMode = WrapMode::Loop;
    struct Case {
        const char* what;
        void (*change)(Animation&);
        float x; // of "body", half a second after the change
        bool playing;
    };
    const float back = 10 - 31.0f / 64; // "back" shown from its start, then 31 frames on
    for (const Case& c : {
             Case{"stopped", [](Animation& a) { a.stop(); }, 1, false},
             Case{"stopped by name", [](Animation& a) { a.stop("go"); }, 1, false},
             Case{"replaced", [](Animation& a) { a.addClip(slide("go", "body", 0, 12, 4)); }, 1,
                  false},
             Case{"another played", [](Animation& a) { a.play("back"); }, back, true},
             Case{"another taken over", [](Animation& a) { a.crossFade("back", 0); }, back, true},
         }) {
        anim->addClip(slide("go", "body", 0, 4, 4)); // a unit a second
        anim->addClip(slide("back", "body", 10, 6, 4));
        played("go");
        seconds(1);
        ASSERT_FLOAT_EQ(x(body), 1) << c.what;
        c.change(*anim);
        seconds(0.5);
        EXPECT_FLOAT_EQ(x(body), c.x) << c.what;
        EXPECT_EQ(anim->isPlaying(), c.playing) << c.what;
        anim->stop();
    }
}

TEST_F(AnimTest, AFrozenGameHoldsEveryPose) {
    anim->addClip(slide("go", "body", 0, 4));
    played("go");
    seconds(0.25);
    Time::setTimeScale(0);
    seconds(2);
    EXPECT_FLOAT_EQ(x(body), 1);
    EXPECT_TRUE(anim->isPlaying("go"));
    Time::setTimeScale(0.5f);
    seconds(1); // half a second of game time
    EXPECT_FLOAT_EQ(x(body), 3);
}

TEST_F(AnimTest, TheFirstClipAddedIsTheDefault) {
    EXPECT_FALSE(anim->play()); // no clips yet
    anim->addClip(slide("idle", "body", 1, 1));
    anim->addClip(slide("walk", "body", 2, 2));
    EXPECT_EQ(anim->defaultClip(), "idle");
    ASSERT_TRUE(anim->play());
    EXPECT_TRUE(anim->isPlaying("idle"));

    anim->setDefaultClip("walk");
    ASSERT_TRUE(anim->play());
    frames(1);
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(x(body), 2);
}

TEST_F(AnimTest, AddingAClipOfTheSameNameReplacesIt) {
    anim->addClip(slide("go", "body", 0, 4));
    anim->addClip(slide("go", "body", 0, 8));
    played("go");
    seconds(0.5);
    EXPECT_FLOAT_EQ(x(body), 4);
    EXPECT_EQ(anim->clip("go")->tracks.size(), 1u);
    EXPECT_EQ(anim->clip("run"), nullptr);
}

// Plays on its object's start unless told not to, or unless a component of the object chose
// a clip before that (as a passenger cross-fading to "idle" when it is created).
class Chooser : public Behaviour {
public:
    void awake() override { gameObject().getComponent<Animation>()->crossFade("wave", 0.3f); }
};

TEST_F(AnimTest, PlaysTheDefaultClipOnStartUnlessAClipWasChosen) {
    Object& auto1 = e.createObject("auto");
    auto& a = auto1.addComponent<Animation>();
    a.addClip(slide("idle", "", 1, 1));

    Object& off = e.createObject("off");
    auto& b = off.addComponent<Animation>();
    b.playAutomatically = false;
    b.addClip(slide("idle", "", 1, 1));

    Object& chosen = e.createObject("chosen");
    auto& c = chosen.addComponent<Animation>();
    c.addClip(slide("idle", "", 1, 1));
    c.addClip(slide("wave", "", 2, 2));
    chosen.addComponent<Chooser>();

    frames(1);
    EXPECT_TRUE(a.isPlaying("idle"));
    EXPECT_FLOAT_EQ(x(&auto1), 1);
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying("wave"));
    EXPECT_FALSE(c.isPlaying("idle"));
}

TEST_F(AnimTest, ACopyAnimatesItsOwnChildren) {
    anim->wrapMode = WrapMode::Loop;
    anim->playAutomatically = true;
    anim->addClip(slide("go", "body", 0, 4));
    played("go");
    Object& copy = e.instantiate(*person);
    frames(1); // the copy starts and plays its default clip
    seconds(0.5);
    Object* copyBody = &copy.transform().find("body")->gameObject();
    EXPECT_FLOAT_EQ(x(copyBody), 2);
    EXPECT_FLOAT_EQ(x(body), 2.0f + 4.0f / 64);
    EXPECT_TRUE(copy.getComponent<Animation>()->isPlaying("go"));
}

} // namespace

} // namespace animation_play_test
