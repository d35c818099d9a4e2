// Health and fuel during a run: what the HUD shows and when the run ends.

#include "GameFixture.h"

namespace health_and_fuel_test {

using namespace gametest;

namespace {

// Each test starts two frames into a live run: loading build index 2 runs one frame for the
// starts, and the tap runs another to deliver its click. Fuel is therefore already draining when a
// test body begins.
class RunningLevel : public GameTest {
protected:
    RunningLevel() {
        loadLevelScene(2);
        tapToStart();
    }
};

// `kept` is what carHealth must hold after one frame, so a case can tell a reset value from one
// that only displays as zero.
struct HealthCase {
    float health;
    std::string shown;
    float kept;
};

void PrintTo(const HealthCase& c, std::ostream* os) {
    *os << "health " << c.health;
}

class HealthDisplay : public RunningLevel, public ::testing::WithParamInterface<HealthCase> {};

// The reset is judged on the rounded number: -0.4 rounds to zero and stays stored as -0.4, while
// -0.6 rounds to -1 and is set to 0. Nothing caps the top, so 250 stays 250.
TEST_P(HealthDisplay, RoundsHalvesToEvenAndResetsOnlyWhatRoundsBelowZero) {
    manager().carHealth = GetParam().health;
    frames(1);
    EXPECT_EQ(text("carhealthText"), GetParam().shown);
    EXPECT_FLOAT_EQ(manager().carHealth, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Values, HealthDisplay,
                         ::testing::Values(HealthCase{-0.4f, "0%", -0.4f},
                                           HealthCase{-0.6f, "0%", 0}, HealthCase{-30, "0%", 0},
                                           HealthCase{2.5f, "2%", 2.5f},
                                           HealthCase{3.5f, "4%", 3.5f},
                                           HealthCase{250, "250%", 250}));

// The HUD's numbers are formatted again only when they change, yet every frame each label shows
// them, whatever was written on it since.
TEST_F(RunningLevel, EveryFrameTheLabelsShowHealthPickUpsFuelAndSpeedWhateverWasWrittenOnThem) {
    const std::vector<std::string> labels{"carhealthText", "pickPoints", "timer", "speedText",
                                          "gearText"};
    seconds(1); // the bus is out
    // Guards the comparison below: while the gear label still reads "-", the test would not be
    // checking a live value.
    ASSERT_NE(text("gearText"), "-");
    std::vector<std::string> shown;
    for (const std::string& label : labels)
        shown.push_back(text(label));
    for (const std::string& label : labels)
        object(label)->getComponent<engine::Text>()->text = "written over";
    frames(1);
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(text(labels[i]), shown[i]) << labels[i];
    const std::string health = shown[0], picked = shown[1];

    // Real changes must get past the skipped formatting too, not just restore the old text.
    manager().carHealth -= 30;
    manager().totalPickPoints += 1;
    frames(1);
    EXPECT_NE(text("carhealthText"), health);
    EXPECT_NE(text("pickPoints"), picked);
}

TEST_F(RunningLevel, AHealthPackAtFullHealthShowsMoreThanAHundred) {
    manager().Adhealth(10);
    frames(1);
    EXPECT_EQ(text("carhealthText"), "110%");
    EXPECT_FALSE(active("gameoverPanel"));
}

TEST_F(RunningLevel, DamageToZeroShowsGameOverTwoSecondsOfGameTimeLaterAndPlayGoesOn) {
    manager().carHealth = 20;
    manager().CarDamage(20);
    // 127 of the 128 frames in two seconds, so the panel must appear on exactly the next one.
    frames(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(active("gameoverPanel"));
    frames(1);
    EXPECT_TRUE(active("gameoverPanel"));
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(RunningLevel, ThePendingGameOverWaitsWhilePaused) {
    manager().CarDamage(150);
    seconds(1);
    click("btn_pause");
    // Longer than the whole two-second delay, so a wait counted in real time would show the panel
    // here.
    seconds(5);
    EXPECT_FALSE(active("gameoverPanel"));
    click("btn_resume");
    seconds(1);
    EXPECT_TRUE(active("gameoverPanel"));
}

TEST_F(RunningLevel, DamageThatLeavesHealthAboveZeroEndsNothing) {
    manager().CarDamage(99.5f);
    seconds(3);
    EXPECT_FALSE(active("gameoverPanel"));
    EXPECT_EQ(text("carhealthText"), "0%"); // 0.5 rounds to the even 0, and the bus lives on
}

// From 100, a change of -130 leaves -30 and ends the run, while -99.5 leaves 0.5 and does not.
struct HealthChange {
    float change; // what Adhealth adds to the full health of 100
    bool gameOver;
};

void PrintTo(const HealthChange& c, std::ostream* os) {
    *os << "Adhealth(" << c.change << ")";
}

class AdhealthToZero : public RunningLevel, public ::testing::WithParamInterface<HealthChange> {};

TEST_P(AdhealthToZero, StartsTheGameOverTwoSecondsOfGameTimeLater) {
    manager().Adhealth(GetParam().change);
    frames(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(active("gameoverPanel"));
    frames(1);
    EXPECT_EQ(active("gameoverPanel"), GetParam().gameOver);
    EXPECT_EQ(timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, AdhealthToZero,
                         ::testing::Values(HealthChange{-100, true}, HealthChange{-130, true},
                                           HealthChange{-99.5f, false}, HealthChange{10, false}));

TEST_F(RunningLevel, FuelDrainsInGameTimeAndStandsStillWhileFrozen) {
    seconds(10);
    EXPECT_EQ(text("timer"), "90");
    click("btn_pause");
    seconds(10);
    EXPECT_EQ(text("timer"), "90");
    // Fuel added while frozen shows on the next frame, and 90 + 20 = 110 passes the starting 100
    // uncapped.
    manager().AdFuelAmount(20);
    frames(1);
    EXPECT_EQ(text("timer"), "110");
}

TEST_F(RunningLevel, FuelAtExactlyZeroWaitsForTheNextRunningFrame) {
    // Fuel drains one unit per second, so 1/64 is one frame's worth; being exact in binary, it
    // lands on 0 with no remainder.
    manager().BusFuelAmount = static_cast<float>(kFrame);
    frames(1);
    EXPECT_EQ(manager().BusFuelAmount, 0);
    EXPECT_FALSE(active("gameoverPanel"));
    EXPECT_EQ(timeScale(), 1);

    frames(1);
    EXPECT_TRUE(active("gameoverPanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(manager().BusFuelAmount, 0);
}

TEST_F(RunningLevel, ResumeAfterRunningOutOfFuelFreezesAgainAtOnce) {
    manager().BusFuelAmount = 0.5f;
    seconds(1);
    ASSERT_TRUE(active("gameoverPanel"));

    // Called directly because click() runs a frame of its own, and that frame would freeze the
    // game again before the time scale of 1 could be seen. Resuming adds no fuel.
    manager().OnMyClick("resume");
    EXPECT_EQ(timeScale(), 1);
    frames(1);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(manager().BusFuelAmount, 0);
    EXPECT_TRUE(active("gameoverPanel"));
}

} // namespace

} // namespace health_and_fuel_test
