// The guide arrow: it faces the nearest stop of the level being played, every frame and
// exactly, swings on when that stop is gone and holds still when none is left.

#include "BusLevelFixture.h"

namespace guide_arrow_test {

using namespace gametest;
using engine::Prefs;

namespace {

// A stop as the arrow sees it: an object with the level's tag at a place.
Object& addMarker(Scene& s, std::string name, std::string tag, const Vec3& at) {
    Object& stop = s.createObject(std::move(name));
    stop.setTag(std::move(tag));
    stop.transform().setPosition(at);
    return stop;
}

class GuideArrow : public BusLevelTest {
protected:
    // The arrow at the origin and the stops `build` adds.
    void playWithArrow(const std::function<void(Scene&)>& build) {
        play([build](Scene& s) {
            s.createObject("arrow").addComponent<game::PlayerAI>();
            build(s);
        });
    }
    Object& arrow() const { return *object("arrow"); }
    std::string target() const {
        Object* t = arrow().getComponent<game::PlayerAI>()->targetobj.get();
        return t ? t->name() : "none";
    }
    // How nearly the arrow faces the object: 1 when exactly.
    float facing(std::string_view name) const {
        const Vec3 to = object(name)->transform().position() - arrow().transform().position();
        return glm::dot(arrow().transform().forward(), glm::normalize(to));
    }
    void remove(std::string_view name) {
        e.destroy(*object(name));
        frames(1); // gone at the end of this frame
    }
};

// Level 15 is played in the scene of level 3, whose stops stand there too.
TEST_F(GuideArrow, PointsAtTheNearestStopOfTheLevelBeingPlayedOnly) {
    Prefs::setInt("currentlevel", 15);
    playWithArrow([](Scene& s) {
        addMarker(s, "p3_1", "p3", {0, 0, 10});
        addMarker(s, "p15_1", "p15", {60, 0, 0});
        addMarker(s, "p15_2", "p15", {-30, 0, -60});
    });
    EXPECT_EQ(target(), "p15_1");
    EXPECT_GT(facing("p15_1"), 0.9999f);

    // No smoothing: one frame after the arrow moved it faces the stop from its new place.
    arrow().transform().setPosition({-25, 3, -50});
    frames(1);
    EXPECT_EQ(target(), "p15_2");
    EXPECT_GT(facing("p15_2"), 0.9999f);
}

TEST_F(GuideArrow, OfTwoStopsAtTheSameDistanceTheFirstFoundWins) {
    Prefs::setInt("currentlevel", 4);
    playWithArrow([](Scene& s) {
        addMarker(s, "p4_1", "p4", {0, 0, -20});
        addMarker(s, "p4_2", "p4", {20, 0, 0});
    });
    EXPECT_EQ(target(), "p4_1");
}

TEST_F(GuideArrow, SwingsToTheNextStopWhenItsStopIsGoneAndHoldsWhenNoneIsLeft) {
    Prefs::setInt("currentlevel", 2);
    playWithArrow([](Scene& s) {
        addMarker(s, "p2_1", "p2", {0, 0, 10});
        addMarker(s, "p2_2", "p2", {30, 10, 0});
    });
    EXPECT_EQ(target(), "p2_1");
    remove("p2_1");
    frames(1);
    EXPECT_EQ(target(), "p2_2");
    EXPECT_GT(facing("p2_2"), 0.9999f);

    const engine::Quat last = arrow().transform().rotation();
    remove("p2_2");
    arrow().transform().setPosition({5, 0, 5});
    frames(3);
    EXPECT_EQ(target(), "none");
    EXPECT_EQ(arrow().transform().rotation(), last);
}

// The arrow keeps the stops it found from frame to frame: a stop that appears, one that turns
// inactive or active again, and a change of the level played all count from the next frame.
TEST_F(GuideArrow, FollowsStopsThatComeGoAndTheLevelPlayedFromTheNextFrame) {
    Prefs::setInt("currentlevel", 5);
    playWithArrow([](Scene& s) {
        addMarker(s, "p5_1", "p5", {0, 0, 40});
        addMarker(s, "p6_1", "p6", {0, 0, -80});
    });
    EXPECT_EQ(target(), "p5_1");

    Object& nearer = e.createObject("p5_2");
    nearer.setTag("p5");
    nearer.transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(target(), "p5_2");
    EXPECT_GT(facing("p5_2"), 0.9999f);

    nearer.setActive(false);
    frames(1);
    EXPECT_EQ(target(), "p5_1");
    nearer.setActive(true);
    frames(1);
    EXPECT_EQ(target(), "p5_2");

    Prefs::setInt("currentlevel", 6);
    frames(1);
    EXPECT_EQ(target(), "p6_1");
    EXPECT_GT(facing("p6_1"), 0.9999f);
}

// With no level stored the first frame looks for level 1's stops and later frames find no tag
// to look for: the list of the first frame stays, less the stops completed since.
TEST_F(GuideArrow, WithNoStoredLevelItKeepsTheFirstFramesStopsOfLevelOne) {
    playWithArrow([](Scene& s) {
        addMarker(s, "p1_1", "p1", {0, 0, 10});
        addMarker(s, "p1_2", "p1", {0, 0, -50});
        addMarker(s, "p2_1", "p2", {0, 0, 5});
    });
    EXPECT_EQ(target(), "p1_1");
    remove("p1_1");
    frames(1);
    EXPECT_EQ(target(), "p1_2");
    EXPECT_GT(facing("p1_2"), 0.9999f);
}

} // namespace

} // namespace guide_arrow_test
