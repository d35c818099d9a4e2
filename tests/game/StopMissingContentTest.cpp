// A stop in a scene that lacks some of what it expects: no level manager, no "pickpointAudio"
// object, or fewer than its two passengers. The pick-up still completes quietly, the passengers
// who are there walk, and a bus is never left locked with nobody coming to unlock it.

#include "BusLevelFixture.h"

#include <game/bus/MOveCivi.h>

namespace stop_missing_content_test {

using namespace gametest;

namespace {

struct Lack {
    const char* what;
    bool manager = true; // the scene's level manager
    bool chime = true;   // the "pickpointAudio" object
    bool first = true;   // civ[0] filled
    bool second = true;  // civ[1] filled
    int listed = 2;      // passengers in civ (the first `listed` of the two)
    bool walkFirst, walkSecond, controlBack;
};

class StopLacking : public BusLevelTest, public ::testing::WithParamInterface<Lack> {};

TEST_P(StopLacking, CompletesQuietlyAndOnlyThoseThereWalk) {
    const Lack lack = GetParam();
    engine::Prefs::setInt("currentlevel", 1);
    play([lack](Scene& s) {
        if (!lack.manager) engine::destroyImmediate(*engine::find("GamemangerScript"));
        if (!lack.chime) engine::destroyImmediate(*engine::find("pickpointAudio"));
        Object& a = addPassenger(s, "civ_1", {3.5f, 0, 1});
        Object& b = addPassenger(s, "civ_2", {3.5f, 0, -1});
        Object& stop = addStop(s, "p1_1", "p1", {0, 0, 0}, {&a, &b});
        auto& civ = stop.getComponent<game::PickPoint>()->civ;
        if (!lack.first) civ[0] = nullptr;
        if (!lack.second) civ[1] = nullptr;
        civ.resize(static_cast<size_t>(lack.listed));
        addBus(s, {0, 0, 0});
    });
    game::pickpointCounter = 1; // this pick-up is level 1's last
    ASSERT_TRUE(runUntil([&] { return !exists("p1_1"); }, 3.2));
    EXPECT_EQ(game::pickpointCounter, 2);
    EXPECT_EQ(object("civ_1")->getComponent<game::MOveCivi>()->go, lack.walkFirst ? 1 : 0);
    EXPECT_EQ(object("civ_2")->getComponent<game::MOveCivi>()->go, lack.walkSecond ? 1 : 0);
    EXPECT_EQ(car().canControl, lack.controlBack);

    // With a level manager its level-complete routine runs as ever; without one, nothing does.
    seconds(1.6);
    EXPECT_EQ(active("levelCompletePanel"), lack.manager);
    EXPECT_EQ(e.log().count("pickpointCounter :2"), 1);
    for (const engine::LogLine& line : e.log().lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopLacking,
    ::testing::Values(Lack{"NoLevelManager", false, true, true, true, 2, true, true, false},
                      Lack{"NoChimeObject", true, false, true, true, 2, true, true, false},
                      Lack{"FirstPassengerEmpty", true, true, false, true, 2, false, true, false},
                      Lack{"SecondPassengerEmpty", true, true, true, false, 2, true, false, false},
                      Lack{"OnlyOneListed", true, true, true, true, 1, true, false, false},
                      Lack{"NoPassengers", true, true, true, true, 0, false, false, true},
                      Lack{"BothEmpty", true, true, false, false, 2, false, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace

} // namespace stop_missing_content_test
