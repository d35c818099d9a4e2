// Cross-fades and layers: weights moving over a fade in game time, the pose blended by them,
// the old clips stopping at the end of the fade, higher layers over lower ones.

#include "AnimFixture.h"

namespace cross_fade_test {

using namespace engine;
using animtest::AnimTest;
using animtest::slide;

namespace {

class CrossFade : public AnimTest {
protected:
    // "idle" holds body at x 0, "walk" at x 4; both loop.
    void SetUp() override {
        anim->wrapMode = WrapMode::Loop;
        anim->addClip(slide("idle", "body", 0, 0));
        anim->addClip(slide("walk", "body", 4, 4));
        played("idle");
    }
};

TEST_F(CrossFade, BlendsOverTheFadeThenStopsTheOldClip) {
    anim->crossFade("walk", 0.5f);
    frames(1); // the fade starts from here
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(anim->weight("walk"), 0);
    EXPECT_FLOAT_EQ(x(body), 0);

    seconds(0.25);
    EXPECT_FLOAT_EQ(anim->weight("walk"), 0.5f);
    EXPECT_FLOAT_EQ(anim->weight("idle"), 0.5f);
    EXPECT_FLOAT_EQ(x(body), 2);
    EXPECT_TRUE(anim->isPlaying("idle"));

    seconds(0.25);
    EXPECT_FLOAT_EQ(x(body), 4);
    EXPECT_FALSE(anim->isPlaying("idle"));
    EXPECT_TRUE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(anim->weight("walk"), 1);
}

TEST_F(CrossFade, TheFadeRunsInScaledGameTime) {
    Time::setTimeScale(0.5f);
    anim->crossFade("walk", 0.5f);
    frames(1);
    seconds(0.5); // a quarter of a second of game time
    EXPECT_FLOAT_EQ(x(body), 2);
    Time::setTimeScale(0);
    seconds(3);
    EXPECT_FLOAT_EQ(x(body), 2);
    EXPECT_TRUE(anim->isPlaying("idle"));
}

TEST_F(CrossFade, AskedForAgainEveryFrameItStillEndsOnTime) {
    anim->crossFade("walk", 0.5f);
    frames(1);
    for (int i = 0; i < 32; ++i) {
        anim->crossFade("walk", 0.5f);
        frames(1);
    }
    EXPECT_FALSE(anim->isPlaying("idle"));
    EXPECT_FLOAT_EQ(x(body), 4);
}

TEST_F(CrossFade, BackBeforeTheEndTurnsAroundFromWhereItIs) {
    anim->crossFade("walk", 0.5f);
    frames(1);
    seconds(0.125); // walk at a quarter
    anim->crossFade("idle", 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(anim->weight("idle"), 0.75f); // the fade turns from the next frame on
    seconds(0.125);
    EXPECT_FALSE(anim->isPlaying("walk"));
    EXPECT_FLOAT_EQ(x(body), 0);
    EXPECT_TRUE(anim->isPlaying("idle"));
}

TEST_F(CrossFade, WithNoFadeTimeItTakesOverAtOnce) {
    anim->crossFade("walk", 0);
    frames(1);
    EXPECT_FALSE(anim->isPlaying("idle"));
    EXPECT_FLOAT_EQ(x(body), 4);
    anim->crossFade("run", 0.3f); // unknown: nothing changes
    frames(1);
    EXPECT_TRUE(anim->isPlaying("walk"));
}

TEST_F(AnimTest, AHigherLayerTakesItsWeightBeforeLowerOnes) {
    anim->wrapMode = WrapMode::Loop;
    anim->addClip(slide("walk", "body", 4, 4));
    AnimationClip wave = slide("wave", "body", 8, 8);
    wave.layer = 2;
    wave.tracks.push_back({.path = "body/arm", .position = {{0, {1, 0, 0}}}});
    anim->addClip(wave);
    anim->play("walk");
    anim->crossFade("wave", 1);
    frames(1);
    seconds(0.25); // wave at a quarter: it takes a quarter, walk the rest
    EXPECT_FLOAT_EQ(x(body), 0.25f * 8 + 0.75f * 4);
    // The arm has no curve in "walk": it eases from where it stood into the pose of "wave",
    // which it reaches exactly when the fade ends.
    EXPECT_GT(x(arm), 0.25f);
    EXPECT_LT(x(arm), 1);
    seconds(1);
    EXPECT_FLOAT_EQ(x(body), 8);
    EXPECT_FLOAT_EQ(x(arm), 1);
    EXPECT_TRUE(anim->isPlaying("walk")); // another layer: not faded out
}

} // namespace

} // namespace cross_fade_test
