// Clips of the same content share what is sampled from them, and a curve of one keyframe is
// written only when its part has moved: neither may change what any object shows.

#include "AnimFixture.h"

#include <engine/anim/CurveSampling.h>

#include <cstring>
#include <functional>

namespace shared_pose_test {

using namespace engine;
using animtest::AnimTest;
using animtest::slide;

namespace {

// A second rig beside the fixture's: "other" with a child "body", which has a child "arm".
struct Rig {
    Object* root;
    Object* body;
    Object* arm;
    Animation* anim;
};
Rig rig(Engine& e, const char* name) {
    Object& root = e.createObject(name);
    Object& body = e.createObject("body", &root);
    Object& arm = e.createObject("arm", &body);
    auto& a = root.addComponent<Animation>();
    a.playAutomatically = false;
    return {&root, &body, &arm, &a};
}

struct VariantCase {
    const char* what;
    std::function<void(AnimationClip&)> change;
    float bodyX; // of the changed clip's body, 1.25 s after both started
};

class ClipVariant : public AnimTest, public ::testing::WithParamInterface<VariantCase> {};

// The fixture's person plays a 1 s loop sliding its body from 0 to 4, another rig a clip that
// differs in one thing, both from the same frame: each shows its own clip.
TEST_P(ClipVariant, AClipDifferingInAnythingPosesByItsOwnCurves) {
    const auto& [what, change, expectedX] = GetParam();
    Rig other = rig(e, "other");
    anim->addClip(slide("go", "body", 0, 4, 1, WrapMode::Loop));
    AnimationClip changed = slide("go", "body", 0, 4, 1, WrapMode::Loop);
    change(changed);
    other.anim->addClip(changed);
    ASSERT_TRUE(other.anim->play("go"));
    played("go");
    seconds(1.25);
    EXPECT_FLOAT_EQ(x(body), 1) << what;
    EXPECT_FLOAT_EQ(x(other.body), expectedX) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Anim, ClipVariant,
    ::testing::Values(
        VariantCase{"the same", [](AnimationClip&) {}, 1},
        VariantCase{"a value", [](AnimationClip& c) { c.tracks[0].position[1].value.x = 8; }, 2},
        VariantCase{"a key's time", [](AnimationClip& c) { c.tracks[0].position[1].time = 0.5f; },
                    2},
        VariantCase{"the length", [](AnimationClip& c) { c.length = 2; }, 4},
        VariantCase{"the wrap mode", [](AnimationClip& c) { c.wrapMode = WrapMode::Once; }, 4},
        VariantCase{"the path", [](AnimationClip& c) { c.tracks[0].path = "body/arm"; }, 0}));

TEST_F(AnimTest, ClipsOfTheSameContentPoseEachObjectAtItsOwnTime) {
    Rig late = rig(e, "late");
    anim->wrapMode = late.anim->wrapMode = WrapMode::Loop;
    anim->addClip(slide("go", "body", 0, 4));
    late.anim->addClip(slide("go", "body", 0, 4));
    played("go");
    seconds(0.25);
    ASSERT_TRUE(late.anim->play("go"));
    frames(1); // shows the late one's first pose; the first one's time runs on
    seconds(0.5);
    EXPECT_FLOAT_EQ(x(body), 4 * (0.75f + 1.0f / 64));
    EXPECT_FLOAT_EQ(x(late.body), 2);
    EXPECT_FLOAT_EQ(x(person), 0); // the clip moves the bodies only
    EXPECT_FLOAT_EQ(x(late.root), 0);
}

// Between two passengers showing one clip at one time, a crowd of others blending clips of
// their own samples many poses, which take the places the first passenger's pose was kept in:
// the second passenger still shows the clip it plays.
TEST_F(AnimTest, APoseTakenByOtherClipsInBetweenIsSampledAgain) {
    anim->addClip(slide("go", "body", 0, 4, 1, WrapMode::Loop));
    ASSERT_TRUE(anim->play("go"));
    for (int i = 0; i < 300; ++i) {
        Rig crowd = rig(e, "crowd");
        const float from = 10.0f + static_cast<float>(i);
        crowd.anim->addClip(slide("a", "body", from, from + 1, 1, WrapMode::Loop));
        crowd.anim->addClip(slide("b", "body", -from, -from - 1, 1, WrapMode::Loop));
        ASSERT_TRUE(crowd.anim->play("a"));
        crowd.anim->crossFade("b", 100);
    }
    Rig last = rig(e, "last");
    last.anim->addClip(slide("go", "body", 0, 4, 1, WrapMode::Loop));
    ASSERT_TRUE(last.anim->play("go"));
    for (int f = 0; f < 8; ++f) {
        frames(1);
        EXPECT_FLOAT_EQ(x(last.body), 4 * static_cast<float>(f) / 64) << f;
        EXPECT_FLOAT_EQ(x(body), x(last.body)) << f;
    }
}

// Two tracks of one clip reaching one object: the later track's value is the one it shows,
// whichever of the two is the still one.
TEST_F(AnimTest, OfTwoTracksOnOneObjectTheLaterWins) {
    const AnimationTrack still{.path = "body", .position = {{0, {5, 0, 0}}}};
    const AnimationTrack moving = slide("", "body", 0, 4).tracks[0];
    struct Case {
        const char* what;
        std::vector<AnimationTrack> tracks;
        float x; // half a second in
    };
    for (const Case& c : {Case{"still, then moving", {still, moving}, 2},
                          Case{"moving, then still", {moving, still}, 5}}) {
        anim->addClip({.name = "both", .length = 1, .tracks = c.tracks});
        played("both");
        seconds(0.5);
        EXPECT_FLOAT_EQ(x(body), c.x) << c.what;
    }
}

struct StillCase {
    const char* channel;
    AnimationTrack track;                 // one keyframe on "body"
    std::function<void(Transform&)> move; // what some other code does to the body meanwhile
    std::function<bool(const Transform&)> posed;
};

class StillCurve : public AnimTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillCurve, PutsBackWhatSomethingElseMoved) {
    const StillCase& c = GetParam();
    AnimationClip clip{.name = "stand", .length = 1, .wrapMode = WrapMode::Loop};
    clip.tracks.push_back(c.track);
    anim->addClip(clip);
    played("stand");
    Transform& t = body->transform();
    ASSERT_TRUE(c.posed(t)) << c.channel;
    frames(3);
    EXPECT_TRUE(c.posed(t)) << c.channel;
    c.move(t);
    ASSERT_FALSE(c.posed(t)) << c.channel;
    frames(1);
    EXPECT_TRUE(c.posed(t)) << c.channel;
}

const Quat kTurned = math::euler(0, 90, 0);

INSTANTIATE_TEST_SUITE_P(
    Anim, StillCurve,
    ::testing::Values(
        StillCase{"position",
                  {.path = "body", .position = {{0, {1, 2, 3}}}},
                  [](Transform& t) {
                      t.setLocalPosition({5, 0, 0});
                  },
                  [](const Transform& t) { return t.localPosition() == Vec3(1, 2, 3); }},
        StillCase{"rotation",
                  {.path = "body", .rotation = {{0, kTurned}}},
                  [](Transform& t) { t.setLocalRotation(math::identity()); },
                  [](const Transform& t) {
                      return std::abs(glm::dot(t.localRotation(), kTurned)) > 1 - 1e-6f;
                  }},
        StillCase{"scale",
                  {.path = "body", .scale = {{0, Vec3(2)}}},
                  [](Transform& t) { t.setLocalScale(Vec3(1)); },
                  [](const Transform& t) { return t.localScale() == Vec3(2); }},
        // The clip's own turning of the part is told apart from the other move.
        StillCase{"position of a turning part",
                  {.path = "body",
                   .position = {{0, {1, 2, 3}}},
                   .rotation = {{0, math::identity()}, {1, kTurned}}},
                  [](Transform& t) {
                      t.setLocalPosition({5, 0, 0});
                  },
                  [](const Transform& t) { return t.localPosition() == Vec3(1, 2, 3); }}));

// The sampled rotation, normalised once for every object showing it, is what setting the sample
// on the object keeps, to the bit: before the first keyframe, between keyframes and held after
// the last, from keyframes left at other lengths than one.
TEST_F(AnimTest, AnAnimatedRotationIsWhatSettingTheSampleKeeps) {
    AnimationTrack turn{
        .path = "body",
        .rotation = {{0.5f, math::euler(0, 20, 0) * 2.0f}, {1.5f, math::euler(0, 80, 0) * 0.5f}}};
    anim->addClip({.name = "turn", .length = 2, .wrapMode = WrapMode::Once, .tracks = {turn}});
    Transform& set = e.createObject("set").transform();
    auto sameBits = [](const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    played("turn");
    for (const float t : {0.0f, 1.0f, 2.0f}) {
        set.setLocalRotation(anim::sample(turn.rotation, t));
        EXPECT_TRUE(sameBits(body->transform().localRotation(), set.localRotation())) << t;
        seconds(1);
    }
}

// A loop's time within its clip is the remainder math::repeat gives, to the bit, however many
// rounds it has played.
TEST(ClipTime, ALoopWrapsToTheRemainderOfItsLength) {
    struct Case {
        float elapsed, length;
    };
    for (const Case c : {Case{0, 4}, Case{4, 4}, Case{3.9999998f, 4}, Case{100.125f, 0.5f},
                         Case{7, 1.0f / 3}, Case{76.1f, 0.8333333f}, Case{1e6f + 0.3f, 0.8f},
                         Case{1e-30f, 4}, Case{5e7f, 3e-4f}, Case{-0.5f, 4}}) {
        const float got = anim::clipTime(c.elapsed, c.length, WrapMode::Loop);
        const float want = math::repeat(c.elapsed, c.length);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
            << c.elapsed << " of " << c.length << ": " << got << " for " << want;
    }
    EXPECT_EQ(anim::clipTime(5, 4, WrapMode::Once), 4);
    EXPECT_EQ(anim::clipTime(5, 0, WrapMode::Loop), 0);
}

} // namespace

} // namespace shared_pose_test
