// Passengers: waiting idle by their stop, walking to the bus once the pick-up is made, boarding
// at the first touch of their trigger and giving the driving control back; the scenery walkers
// and the hidden route markers.

#include "BusLevelFixture.h"

namespace passengers_test {

using namespace gametest;

namespace {

class Passengers : public BusLevelTest {
protected:
    // The bus standing in stop "p1_1", its passengers at the given places; `more` adds to it.
    void waitAtStop(
        const Vec3& first, const Vec3& second,
        const std::function<void(Scene&)>& more = [](Scene&) {}) {
        play([=](Scene& s) {
            Object& a = addPassenger(s, "civ_1", first);
            Object& b = addPassenger(s, "civ_2", second);
            addStop(s, "p1_1", "p1", {0, 0, 0}, {&a, &b});
            addBus(s, {0, 0, 0});
            more(s);
        });
    }
    void completePickUp() {
        ASSERT_TRUE(runUntil([&] { return object("p1_1") == nullptr; }, 3.2));
    }
    game::MOveCivi& walker(std::string_view name) const {
        return *object(name)->getComponent<game::MOveCivi>();
    }
    bool playing(std::string_view name, std::string_view clip) const {
        return object(name)->getComponent<engine::Animation>()->isPlaying(clip);
    }
    Vec3 at(std::string_view name) const { return object(name)->transform().position(); }
};

TEST_F(Passengers, BothWalkToTheBusAndTheFirstToBoardGivesTheControlBack) {
    waitAtStop({3.5f, 0, 1}, {6, 0, -1});
    EXPECT_TRUE(playing("civ_1", "idle"));
    EXPECT_EQ(walker("civ_1").go, 0);
    EXPECT_NEAR(walker("civ_2").dif, glm::length(Vec3(6, 0, -1)), 1e-4f);

    completePickUp();
    EXPECT_FALSE(car().canControl);
    EXPECT_TRUE(playing("civ_1", "walk"));
    EXPECT_TRUE(playing("civ_2", "walk"));

    // The first boards within a few seconds at 0.005 units a frame; the second is still on
    // its way, and boards in its turn.
    ASSERT_TRUE(runUntil([&] { return !exists("civ_1"); }, 10));
    EXPECT_TRUE(car().canControl);
    ASSERT_TRUE(exists("civ_2"));
    EXPECT_EQ(walker("civ_2").go, 1);
    EXPECT_TRUE(runUntil([&] { return !exists("civ_2"); }, 10));
    EXPECT_TRUE(car().canControl);
}

TEST_F(Passengers, TwentyFiveUnitsFromTheBusNobodyWalksAndTheBusStaysLocked) {
    waitAtStop({25, 0, 0}, {25, 0, 2});
    completePickUp();
    seconds(20);
    EXPECT_FALSE(car().canControl);
    EXPECT_EQ(at("civ_1"), Vec3(25, 0, 0));
    EXPECT_EQ(walker("civ_2").go, 0);
    EXPECT_TRUE(playing("civ_1", "idle"));
}

// The walk is so much per frame, frozen game or not, and it makes for where the bus is now.
TEST_F(Passengers, TheWalkGoesOnWhileTheGameIsFrozenAndFollowsTheBus) {
    waitAtStop({3.5f, 0, 1}, {6, 0, -1});
    completePickUp();
    engine::Time::setTimeScale(0);
    frames(1);
    const Vec3 before = at("civ_2");
    frames(64);
    EXPECT_NEAR(glm::length(at("civ_2") - before), 64 * 0.005f, 1e-4f);

    placeBus({0, 0, 30});
    frames(1);
    EXPECT_EQ(walker("civ_2").targetpos, Vec3(0, 0, 30));
    const Vec3 step = at("civ_2");
    frames(1);
    EXPECT_NEAR(glm::dot(glm::normalize(at("civ_2") - step), glm::normalize(Vec3(0, 0, 30) - step)),
                1, 1e-4f);
}

// Its first touch of anything on the way boards it, whatever that was.
TEST_F(Passengers, AWalkerBoardsAtItsFirstTouchOfAnything) {
    waitAtStop({3.5f, 0, 1}, {3.5f, 0, -8}, [](Scene& s) {
        Object& crate = s.createObject("crate");
        crate.transform().setPosition({2.9f, 0, 0.8f});
        crate.addComponent<engine::Rigidbody>().useGravity = false;
        addBox(crate, Vec3(0.3f));
    });
    completePickUp();
    ASSERT_TRUE(runUntil([&] { return !exists("civ_1"); }, 1));
    EXPECT_TRUE(car().canControl);
    EXPECT_GT(at("crate").x, 2.5f) << "removed before it reached the bus";
}

// Before any bus is there, a passenger sent walking has nowhere to go and stays.
TEST_F(Passengers, WithNoBusYetAPassengerToldToWalkStaysPut) {
    play([](Scene& s) { addPassenger(s, "civ_1", {3, 0, 4}); });
    walker("civ_1").playanim();
    seconds(1);
    EXPECT_EQ(at("civ_1"), Vec3(3, 0, 4));
    EXPECT_TRUE(playing("civ_1", "walk"));
}

// A passenger walks to whichever object carries the player's tag at the time, even when only
// tags and activity change (no component comes or goes).
TEST_F(Passengers, WalkTowardsWhateverCarriesThePlayersTagNow) {
    play([](Scene& s) { addPassenger(s, "civ_1", {0, 0, 0}); });
    game::MOveCivi& civ = walker("civ_1");
    civ.playanim();
    frames(1);
    EXPECT_EQ(civ.target.get(), nullptr);

    Scene& s = e.activeScene();
    Object& first = s.createObject("first bus");
    first.transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(civ.target.get(), nullptr) << "not tagged yet";
    first.setTag("Player");
    frames(1);
    EXPECT_EQ(civ.target.get(), &first);

    first.setActive(false);
    Object& second = s.createObject("second bus");
    second.setTag("Player");
    second.transform().setPosition({-10, 0, 0});
    frames(1);
    EXPECT_EQ(civ.target.get(), &second);
    EXPECT_EQ(civ.targetpos, Vec3(-10, 0, 0));

    second.setTag("Untagged");
    first.setActive(true);
    frames(1);
    EXPECT_EQ(civ.target.get(), &first);
    EXPECT_GT(at("civ_1").x, 0) << "on its way to the first bus again";
}

class SceneryWalker : public BusLevelTest {
protected:
    void playWithWalker() {
        play([](Scene& s) {
            Object& person = s.createObject("CharacterMove_1");
            auto& anim = person.addComponent<engine::Animation>();
            anim.addClip({"stroll", 2.0f, engine::WrapMode::Default, 0, {}});
            anim.addClip({"idle", 1.0f, engine::WrapMode::Loop, 0, {}});
            anim.playAutomatically = false;
            auto& walker = person.addComponent<game::CharacterMove>();
            walker.targetposition = Vec3(0, 0, 50);
            walker.speed = 20;
        });
    }
    Object& person() const { return *object("CharacterMove_1"); }
};

TEST_F(SceneryWalker, LoopsItsDefaultClipAndSlidesToItsPlaceWhenToldTo) {
    playWithWalker();
    auto& anim = *person().getComponent<engine::Animation>();
    EXPECT_EQ(anim.wrapMode, engine::WrapMode::Loop);
    EXPECT_TRUE(anim.isPlaying("stroll"));
    seconds(1);
    EXPECT_EQ(person().transform().position(), Vec3(0));

    person().getComponent<game::CharacterMove>()->playanim();
    frames(1);
    EXPECT_EQ(person().transform().position(), Vec3(0, 0, 20));
    frames(2);
    EXPECT_EQ(person().transform().position(), Vec3(0, 0, 50)) << "never past its place";
    person().getComponent<game::CharacterMove>()->idleanim();
    frames(30);
    EXPECT_TRUE(anim.isPlaying("idle"));
}

TEST_F(BusLevelTest, RouteMarkersAreHiddenWhenTheLevelStarts) {
    play([](Scene& s) {
        s.createObject("byebye").addComponent<game::ByeByePDs>();
        for (const char* name : {"PD_1", "PD_2", "smoke"}) {
            Object& o = s.createObject(name);
            o.addComponent<engine::ParticleEmitter>();
            o.addComponent<engine::ParticleRenderer>();
            if (std::string_view(name) != "smoke") o.setTag("PD");
        }
    });
    auto shown = [&](std::string_view name) {
        return object(name)->getComponent<engine::ParticleRenderer>()->enabled();
    };
    EXPECT_FALSE(shown("PD_1"));
    EXPECT_FALSE(shown("PD_2"));
    EXPECT_TRUE(shown("smoke"));
    EXPECT_TRUE(active("PD_1"));
}

} // namespace

} // namespace passengers_test
