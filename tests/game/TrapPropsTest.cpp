// The trap props: the looping ones start their clips on their first frame with the wrap mode set
// to loop, and the spike trap springs its spikes whenever something enters its zone.

#include "GameFixture.h"

#include <engine/anim/Animation.h>
#include <engine/physics/Physics.h>
#include <game/stage/DT_06.h>
#include <game/stage/LoopingTraps.h>

#include <functional>
#include <initializer_list>

namespace trap_props_test {

using namespace gametest;
using engine::Animation;
using engine::AnimationClip;
using engine::Object;

namespace {

// A clip of the given name that swings the prop's own rotation about y over a second, in the
// component's wrap mode.
AnimationClip swing(const std::string& name) {
    AnimationClip c;
    c.name = name;
    c.length = 1;
    engine::AnimationTrack t;
    t.rotation = {{0, engine::math::euler(0, 0, 0)},
                  {0.5f, engine::math::euler(0, 40, 0)},
                  {1, engine::math::euler(0, 0, 0)}};
    c.tracks.push_back(t);
    return c;
}

struct LoopCase {
    const char* component;
    std::function<void(Object&)> add;
    std::vector<std::string> clips;
    std::string keepsPlaying;
};

class LoopingTraps : public GameTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingTraps, PlayTheirClipsLoopingFromTheFirstFrame) {
    const LoopCase& c = GetParam();
    e.createScene("traps");
    Object& prop = e.createObject("trap");
    auto& anim = prop.addComponent<Animation>();
    anim.playAutomatically = false;
    anim.addClip(swing("other")); // the default clip, which the prop does not play
    for (auto& name : c.clips)
        anim.addClip(swing(name));
    c.add(prop);
    frames(1);
    EXPECT_EQ(anim.wrapMode, engine::WrapMode::Loop) << c.component;
    EXPECT_EQ(anim.playingClips(), std::vector<std::string>{c.keepsPlaying}) << c.component;
    seconds(3.25);
    EXPECT_TRUE(anim.isPlaying(c.keepsPlaying)) << c.component;
}

template <class T>
void add(Object& o) {
    o.addComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Stage, LoopingTraps,
    ::testing::Values(LoopCase{"DT_01", add<game::DT_01>, {"arm", "trunk"}, "trunk"},
                      LoopCase{"DT_02", add<game::DT_02>, {"stake1a", "stake1b"}, "stake1b"},
                      LoopCase{"DT_03", add<game::DT_03>, {"trunk2"}, "trunk2"},
                      LoopCase{"DT_04", add<game::DT_04>, {"blade_col1", "blade1"}, "blade1"},
                      LoopCase{"DT_05", add<game::DT_05>, {"blade2"}, "blade2"}));

TEST_F(GameTest, ALoopingTrapWithoutAnAnimationDoesNothing) {
    e.createScene("traps");
    e.createObject("trap").addComponent<game::DT_01>();
    frames(2);
    EXPECT_EQ(logCount("rror"), 0);
}

class SpikeTrap : public GameTest {
protected:
    // The zone at the origin, the spikes beside it, and a loose body well away from both.
    void SetUp() override {
        e.createScene("spikes");
        Object& zone = e.createObject("DT_06_1");
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = engine::Vec3(4);
        zone.addComponent<game::DT_06>();

        spikes = &e.createObject("spikes_1");
        spikes->setTag("spikes");
        spikes->transform().setPosition({0, 0, 10});
        anim = &spikes->addComponent<Animation>();
        anim->playAutomatically = false;
        AnimationClip spring = swing("spikes");
        spring.wrapMode = engine::WrapMode::Once;
        anim->addClip(spring);

        rock = &e.createObject("rock");
        rock->addComponent<engine::SphereCollider>();
        auto& body = rock->addComponent<engine::Rigidbody>();
        body.useGravity = false;
        place({50, 0, 0});
        frames(2);
    }
    void place(engine::Vec3 p) {
        rock->getComponent<engine::Rigidbody>()->placeAt(p, engine::math::identity());
        frames(3);
    }

    Object* spikes = nullptr;
    Object* rock = nullptr;
    Animation* anim = nullptr;
};

TEST_F(SpikeTrap, SpringsOnEveryEntryOfAnything) {
    EXPECT_FALSE(anim->isPlaying());
    place({0, 0, 0});
    EXPECT_TRUE(anim->isPlaying("spikes"));
    seconds(1.5);
    EXPECT_FALSE(anim->isPlaying("spikes")); // sprung once, and over

    place({0, 0, 0.5f}); // staying inside springs nothing more
    EXPECT_FALSE(anim->isPlaying("spikes"));
    place({50, 0, 0});
    place({0, 0, 0});
    EXPECT_TRUE(anim->isPlaying("spikes"));
}

TEST_F(SpikeTrap, WithNoSpikesInTheSceneNothingHappens) {
    spikes->setActive(false);
    place({0, 0, 0});
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(logCount("rror"), 0);
}

} // namespace

} // namespace trap_props_test
