// The bus's front door in level 1: it opens while the bus stands at a stop, stays open while the
// passengers walk over and shuts once they are aboard; it shuts when the bus drives off before
// the pick-up is done, and a bus rolling through a stop's zone never opens it.

#include "LevelSceneFixture.h"

#include <app/Placement.h>
#include <content/scenes/BusDoor.h>
#include <game/bus/PickPoint.h>

namespace bus_door_test {

using namespace contenttest;

namespace {

// Starts level 1 and looks up the bus, its door and the stop p1_1 afresh for each test. The
// pointers are borrowed from the loaded scene, so they are good only while their objects exist.
class BusDoorTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // Set before the load, so that the scene comes up with level 1 as the current one.
        engine::Prefs::setInt("currentlevel", 1);
        ASSERT_TRUE(e.loadSceneNow(game::levelSceneIndexOf(1)));
        frames(1);
        tapToStart();
        seconds(1.5);
        bus = object("Bus 2");
        ASSERT_TRUE(bus && bus->activeInHierarchy());
        works = bus->getComponent<content::BusDoor>();
        ASSERT_NE(works, nullptr);
        engine::Transform* leaf = bus->transform().find("body/busModel/frontDoor/doorLeafRear");
        ASSERT_NE(leaf, nullptr);
        rearLeaf = leaf;
        stop = object("p1_1");
        ASSERT_NE(stop, nullptr);
    }
    // How far the rear leaf has swung out: 0 shut, 1 standing straight out from the side.
    float rearLeafOut() const { return (rearLeaf->localRotation() * Vec3(0, 0, 1)).x; }
    // Puts the bus right on the stop and holds Space for `s` seconds. The key is up again on
    // return, so a test can drive off at once.
    void standAtTheStop(double s) {
        app::placeObject(*bus, stop->transform().position());
        e.input().key(engine::Key::Space, true);
        seconds(s);
        e.input().key(engine::Key::Space, false);
    }

    Object* bus = nullptr;
    content::BusDoor* works = nullptr;
    engine::Transform* rearLeaf = nullptr;
    Object* stop = nullptr;
};

TEST_F(BusDoorTest, OpensAtAStopAndShutsOnceThePassengersAreAboard) {
    EXPECT_FALSE(works->isOpen());
    EXPECT_NEAR(rearLeafOut(), 0, 1e-3);
    ASSERT_NE(works->sound.get(), nullptr);
    EXPECT_FALSE(works->sound->isPlaying());
    app::placeObject(*bus, stop->transform().position());
    e.input().key(engine::Key::Space, true);
    int openedAfter = 0;
    // Counts from 1 so that 0 can mean the door never opened; the loop ends on the frame it does.
    for (int i = 1; i <= gametest::kFramesPerSecond && !openedAfter; ++i) {
        frames(1);
        if (works->isOpen()) openedAfter = i;
    }
    ASSERT_GT(openedAfter, 0) << "opened within a second of standing";
    EXPECT_TRUE(works->sound->isPlaying()) << "the hiss";
    seconds(1);
    e.input().key(engine::Key::Space, false);
    ASSERT_GT(stop->getComponent<game::PickPoint>()->totaltime, 0) << "not yet picked up";
    EXPECT_TRUE(works->isOpen());
    // For a leaf turned about the vertical this value is the sine of its angle, so 0.95 is roughly
    // 72 degrees.
    EXPECT_GT(rearLeafOut(), 0.95f) << "swung out";

    // Ends once the pick-up is logged or after 4 seconds, and the assertion below tells the two
    // apart. The stop is not read again from here on.
    for (int i = 0; i < 4 * gametest::kFramesPerSecond && logCount("Destroy Pickpoint") == 0; ++i)
        frames(1);
    ASSERT_EQ(logCount("Destroy Pickpoint"), 1);
    frames(2);
    EXPECT_TRUE(works->isOpen()) << "the passengers are on their way";
    EXPECT_GT(rearLeafOut(), 0.95f);

    int open = 0;
    // Runs until neither passenger is left, for 10 seconds at most, counting the frames on which
    // the door is open.
    for (int i = 0;
         i < 10 * gametest::kFramesPerSecond && countNamed("civ_1") + countNamed("civ_2"); ++i) {
        frames(1);
        open += works->isOpen();
    }
    ASSERT_EQ(countNamed("civ_1") + countNamed("civ_2"), 0) << "both have boarded";
    EXPECT_GT(open, gametest::kFramesPerSecond / 2) << "open while they walked";
    // Leaves the leaf time to swing back before it is measured.
    seconds(1);
    EXPECT_FALSE(works->isOpen());
    EXPECT_NEAR(rearLeafOut(), 0, 1e-3) << "shut";
}

TEST_F(BusDoorTest, ShutsWhenTheBusDrivesOffBeforeThePickUp) {
    standAtTheStop(1);
    ASSERT_TRUE(works->isOpen());
    e.input().key(engine::Key::Up, true);
    seconds(1.5);
    e.input().key(engine::Key::Up, false);
    // Time left on the stop shows that the door shut because the bus left, not because the pick-up
    // was done.
    EXPECT_GT(stop->getComponent<game::PickPoint>()->totaltime, 0) << "the stop is still there";
    EXPECT_FALSE(works->isOpen());
    EXPECT_NEAR(rearLeafOut(), 0, 1e-3);
}

TEST_F(BusDoorTest, StaysShutRollingThroughAStop) {
    const Vec3 at = stop->transform().position();
    // Starts 25 units behind the stop, so that the bus is already rolling when it gets there.
    app::placeObject(*bus, at - bus->transform().forward() * 25.0f);
    e.input().key(engine::Key::Up, true);
    float closest = 1e9f;
    float widest = 0;
    for (int i = 0; i < 8 * gametest::kFramesPerSecond; ++i) {
        frames(1);
        Vec3 d = bus->transform().position() - at;
        d.y = 0;
        closest = std::min(closest, glm::length(d));
        widest = std::max(widest, rearLeafOut());
        EXPECT_FALSE(works->isOpen()) << "frame " << i;
        if (works->isOpen()) break;
    }
    e.input().key(engine::Key::Up, false);
    EXPECT_LT(closest, 2.0f) << "drove through the stop's zone";
    // The stop's time is still at its full value, so the bus never counted as standing there.
    EXPECT_EQ(stop->getComponent<game::PickPoint>()->totaltime, game::PickPoint::kStandingTime);
    // Catches a leaf that moved even though isOpen() stayed false.
    EXPECT_NEAR(widest, 0, 1e-3);
}

} // namespace

} // namespace bus_door_test
