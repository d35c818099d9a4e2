// Completing a level: the routine the pick points start by name, its wait in game time, the
// freeze, the unlock of the next level and the panel.

#include "GameFixture.h"

#include <optional>

namespace level_complete_test {

using namespace gametest;
using engine::Prefs;

namespace {

class LevelComplete : public GameTest {
protected:
    // The level is stored before the scene loads because the scene reads it while opening. Level
    // and scene are separate arguments, so any level's rules can be tried in one scene.
    void startLevel(int level, int sceneIndex) {
        Prefs::setInt("currentlevel", level);
        loadLevelScene(sceneIndex);
        tapToStart();
    }
    // The result tells whether a routine of that name was started.
    bool startByName() { return manager().startRoutine("LevelComplete"); }
};

// Level 3 has its own scene at build index 4, named scene3 because the names run one behind the
// indices. Its targets are three pick-ups and 120 units of fuel.
TEST_F(LevelComplete, DrivenToCompletionThroughTheRoutineStartedByName) {
    Prefs::setInt("clearedlevel", 3);
    Prefs::setInt("currentlevel", 3);
    loadLevelScene(4);
    EXPECT_EQ(e.activeScene().name(), "scene3");
    EXPECT_EQ(text("pickPoints"), "0/3");
    EXPECT_EQ(text("timer"), "120");
    tapToStart();
    seconds(20);

    // The pick points count the pick-ups and start the routine at the level's target.
    game::pickpointCounter = 3;
    frames(1);
    EXPECT_EQ(text("pickPoints"), "3/3");
    ASSERT_TRUE(startByName());

    // The wait is a second and a half of game time. At 60 frames a second this would run 89
    // frames, after which nothing may have changed, and the 90th brings the panel, the freeze and
    // the unlock together.
    frames(kFramesPerSecond * 3 / 2 - 1);
    EXPECT_FALSE(active("levelCompletePanel"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 3);
    frames(1);
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 4);

    // Five more seconds must burn no fuel, since the completed level is frozen.
    const std::string fuelAtTheEnd = text("timer");
    seconds(5);
    EXPECT_EQ(text("timer"), fuelAtTheEnd);
    EXPECT_EQ(text("carhealthText"), "100%");
    EXPECT_FALSE(active("gameoverPanel"));
    EXPECT_TRUE(active("btn_next"));
}

struct UnlockCase {
    int level;
    std::optional<int> cleared; // none: a fresh install
    // The stored clearedlevel once the level is completed.
    int clearedAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "level " << c.level << ", cleared " << (c.cleared ? std::to_string(*c.cleared) : "none");
}

class UnlockRule : public LevelComplete, public ::testing::WithParamInterface<UnlockCase> {};

// Completing a level raises clearedlevel by one only when the two are equal: level 2 with 2 stored
// gives 3, but level 3 with 5 stored leaves 5. A missing value counts as 1, so level 1 on a fresh
// install stores 2. Level 20 stores 21, one past the last level.
TEST_P(UnlockRule, OpensTheNextLevelOnlyFromTheHighestOpenOne) {
    const UnlockCase& c = GetParam();
    if (c.cleared) Prefs::setInt("clearedlevel", *c.cleared);
    // Every case uses the scene at index 2, because the rule goes by the stored level and not by
    // the scene.
    startLevel(c.level, 2);
    startByName();
    seconds(2);
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(Prefs::getInt("clearedlevel"), c.clearedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockRule,
                         ::testing::Values(UnlockCase{1, std::nullopt, 2}, UnlockCase{1, 2, 2},
                                           UnlockCase{2, 2, 3}, UnlockCase{3, 5, 5},
                                           UnlockCase{20, 20, 21}));

// Level 1 done twice must store 2. A routine that simply added one each time would reach 3 and
// open a level never earned.
TEST_F(LevelComplete, TwoRoutinesAtOnceUnlockOnce) {
    startLevel(1, 2);
    startByName();
    startByName();
    seconds(2);
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 2);
}

// One second before the pause and half a second after it complete the wait of 1.5. Until then
// nothing is written, so the key does not even exist.
TEST_F(LevelComplete, AFreezeHoldsTheWait) {
    startLevel(1, 2);
    startByName();
    seconds(1);
    click("btn_pause");
    seconds(5);
    EXPECT_FALSE(active("levelCompletePanel"));
    EXPECT_FALSE(e.prefs().hasKey("clearedlevel"));

    click("btn_resume");
    seconds(0.5);
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 2);
}

// The fuel lasts half a second and its game over freezes time with a second of the wait left, so
// the routine never gets to the unlock.
TEST_F(LevelComplete, RunningOutOfFuelDuringTheWaitCompletesNothing) {
    startLevel(1, 2);
    manager().BusFuelAmount = 0.5f;
    startByName();
    seconds(5);
    EXPECT_TRUE(active("gameoverPanel"));
    EXPECT_FALSE(active("levelCompletePanel"));
    EXPECT_FALSE(e.prefs().hasKey("clearedlevel"));
}

// Health matters when the routine starts, not when its wait ends. The damage at one second would
// bring the game over at three, but the level completes at 1.5 and freezes the game first.
TEST_F(LevelComplete, HealthLostDuringTheWaitDoesNotStopIt) {
    startLevel(1, 2);
    startByName();
    seconds(1);
    manager().CarDamage(150); // and the game over it starts waits in game time
    seconds(0.5);
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 2);
    // Frozen from here on, the pending game over never comes.
    seconds(5);
    EXPECT_FALSE(active("gameoverPanel"));
}

// Setting the field directly starts no game over, so time runs on and the three seconds are twice
// the routine's wait. Only the missing health can be what keeps the level from completing.
TEST_F(LevelComplete, ABusWithNoHealthCompletesNothing) {
    startLevel(1, 2);
    manager().carHealth = 0;
    startByName();
    seconds(3);
    EXPECT_FALSE(active("levelCompletePanel"));
    EXPECT_FALSE(e.prefs().hasKey("clearedlevel"));
    EXPECT_EQ(timeScale(), 1);
}

} // namespace

} // namespace level_complete_test
