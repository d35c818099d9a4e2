// Stops: standing still in the zone for three seconds of game time completes a
// pick-up, what a completed pick-up does, and when it completes the level.

#include "BusLevelFixture.h"

#include <optional>

namespace pick_point_test {

using namespace gametest;
using engine::Prefs;

namespace {

class Stop : public BusLevelTest {
protected:
    // The bus standing in the middle of stop "p1_1", its two passengers on the
    // kerb beside it.
    void standInStop(const BusShape& shape = {}) {
        play([shape](Scene& s) {
            Object& first = addPassenger(s, "civ_1", {3.5f, 0, 1});
            Object& second = addPassenger(s, "civ_2", {3.5f, 0, -1});
            addStop(s, "p1_1", "p1", {0, 0, 0}, {&first, &second});
            addBus(s, {0, 0, 0}, shape);
        });
    }
    bool completed() const { return !exists("p1_1"); }
    game::MOveCivi& passenger(std::string_view name) const {
        return *object(name)->getComponent<game::MOveCivi>();
    }
    // Whether the level-complete routine is waiting on the level manager.
    bool levelCompleteStarted() const { return e.runningRoutines() > 0; }
};

TEST_F(Stop, ThreeSecondsOfStandingCompleteThePickUp) {
    standInStop();
    seconds(2.9);
    EXPECT_FALSE(completed());
    EXPECT_EQ(game::pickpointCounter, 0);
    EXPECT_TRUE(car().canControl);

    ASSERT_TRUE(runUntil([&] { return completed(); }, 0.2));
    EXPECT_EQ(game::pickpointCounter, 1);
    EXPECT_TRUE(object("pickpointAudio")->getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(car().canControl);
    EXPECT_EQ(passenger("civ_1").go, 1);
    EXPECT_EQ(passenger("civ_2").go, 1);

    // The stop's name, the words and the count, in one line, before the stop says
    // it goes.
    const auto& lines = e.log().lines();
    auto at = [&](std::string_view text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const engine::LogLine& l) { return l.text == text; });
    };
    ASSERT_NE(at("p1_1pickpointCounter :1"), lines.end());
    ASSERT_NE(at("Destroy Pickpoint"), lines.end());
    EXPECT_LT(at("p1_1pickpointCounter :1"), at("Destroy Pickpoint"));
}

TEST_F(Stop, StandingTimeAddsUpAcrossVisits) {
    standInStop();
    seconds(2);
    placeBus({40, 0, 0});
    seconds(5);
    placeBus({0, 0, 0});
    seconds(0.9);
    EXPECT_FALSE(completed());
    EXPECT_TRUE(runUntil([&] { return completed(); }, 0.2));
}

TEST_F(Stop, TwoBodyCollidersInTheZoneCountTwiceAndCompleteItOnce) {
    standInStop({.roof = true});
    seconds(1.4);
    EXPECT_FALSE(completed());
    ASSERT_TRUE(runUntil([&] { return completed(); }, 0.2));
    seconds(1);
    EXPECT_EQ(game::pickpointCounter, 1);
    EXPECT_EQ(logCount("Destroy Pickpoint"), 1);
}

struct SpeedCase {
    float kmh; // forwards; negative backwards
    bool counts;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.kmh << " km/h";
}

class StopAtSpeed : public Stop, public ::testing::WithParamInterface<SpeedCase> {};

// Standing still is a speed that rounds to 0: a crawl of up to half a km/h
// either way.
TEST_P(StopAtSpeed, OnlyASpeedThatRoundsToZeroCounts) {
    standInStop();
    cruise({0, 0, GetParam().kmh / 3.6f});
    seconds(3.2);
    EXPECT_EQ(completed(), GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StopAtSpeed,
                         ::testing::Values(SpeedCase{0.4f, true}, SpeedCase{-0.4f, true},
                                           SpeedCase{0.6f, false}, SpeedCase{-0.6f, false},
                                           SpeedCase{1.4f, false}));

class StopWithBodyTag : public Stop, public ::testing::WithParamInterface<std::string> {};

// Unlike the props by the road, the stop takes no tag that merely holds the
// word.
TEST_P(StopWithBodyTag, OnlyTheExactCarbodyTagCounts) {
    standInStop({.bodyTag = GetParam()});
    seconds(4);
    EXPECT_EQ(completed(), GetParam() == "carbody");
}

INSTANTIATE_TEST_SUITE_P(Tags, StopWithBodyTag,
                         ::testing::Values("carbody", "carbody_front", "oldcarbody", "Carbody",
                                           "PlyerBus"));

struct LevelCase {
    std::optional<int> level; // none: no current level stored
    int pickUpsBefore;
    bool completesLevel;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << (c.level ? std::to_string(*c.level) : "none") << ", pick-up "
        << c.pickUpsBefore + 1;
}

class StopInLevel : public Stop, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(StopInLevel, CompletesTheLevelFromItsNumberOfPickUpsOn) {
    const LevelCase& c = GetParam();
    if (c.level) Prefs::setInt("currentlevel", *c.level);
    standInStop();
    // A level without targets has no fuel either; the stop counts all the same.
    manager().BusFuelAmount = 100;
    engine::Time::setTimeScale(1);
    game::pickpointCounter = c.pickUpsBefore;
    ASSERT_TRUE(runUntil([&] { return completed(); }, 3.2));
    EXPECT_EQ(game::pickpointCounter, c.pickUpsBefore + 1);
    EXPECT_EQ(levelCompleteStarted(), c.completesLevel);
    // The control goes, level completed or not.
    EXPECT_FALSE(car().canControl);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, StopInLevel,
    ::testing::Values(LevelCase{1, 0, false}, LevelCase{1, 1, true}, LevelCase{2, 1, true},
                      LevelCase{3, 1, false}, LevelCase{3, 2, true}, LevelCase{4, 2, false},
                      LevelCase{4, 3, true}, LevelCase{4, 6, true}, LevelCase{5, 3, true},
                      LevelCase{6, 3, true}, LevelCase{7, 3, false}, LevelCase{7, 4, true},
                      LevelCase{20, 4, true}, LevelCase{std::nullopt, 9, false},
                      LevelCase{21, 9, false}, LevelCase{404, 9, false}));

// The routine the stop starts by name is the level manager's: it outlives the
// removed stop.
TEST_F(Stop, TheLastPickUpOfALevelShowsItsCompletion) {
    Prefs::setInt("currentlevel", 1);
    standInStop();
    game::pickpointCounter = 1;
    ASSERT_TRUE(runUntil([&] { return completed(); }, 3.2));
    seconds(1.4);
    EXPECT_FALSE(active("levelCompletePanel"));
    seconds(0.2);
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 2);
}

TEST_F(Stop, EveryStopOfALoadedSceneStartsTheCountAgain) {
    game::pickpointCounter = 3;
    standInStop();
    EXPECT_EQ(game::pickpointCounter, 0);
}

class StopWithSound : public Stop, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(StopWithSound, ChimesOnlyWhenTheSoundIsOn) {
    if (GetParam()) Prefs::setInt("sound", *GetParam());
    standInStop();
    ASSERT_TRUE(runUntil([&] { return completed(); }, 3.2));
    const bool on = !GetParam() || *GetParam() == 1;
    EXPECT_EQ(object("pickpointAudio")->getComponent<engine::AudioSource>()->isPlaying(), on);
}

INSTANTIATE_TEST_SUITE_P(Switch, StopWithSound,
                         ::testing::Values(std::nullopt, std::optional<int>(1),
                                           std::optional<int>(0), std::optional<int>(2)));

} // namespace

} // namespace pick_point_test
