// A level scene as it opens: frozen behind the overlay, with the level's targets and the HUD.

#include "GameFixture.h"

#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <game/data/PrefKeys.h>
#include <packages/vehicle/CarController.h>

#include <optional>

namespace level_start_test {

using namespace gametest;
using engine::Prefs;
namespace keys = game::keys;

namespace {

struct StartCase {
    std::optional<int> storedLevel; // none: a fresh install
    // The level the manager should report: the stored number unchanged, even out of range, or 1
    // when none is stored.
    int level;
    std::string pickUps;
    std::string fuel;
    // Whether opening the scene switches the vehicle behaviour preset to Simulator, which happens
    // for levels 1 to 20 in the cases below.
    bool presetSet;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "stored level " << (c.storedLevel ? std::to_string(*c.storedLevel) : "none");
}

class LevelStart : public GameTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, SetsTheTargetsOfTheStoredLevelWhileFrozen) {
    const StartCase& c = GetParam();
    if (c.storedLevel) Prefs::setInt(keys::kCurrentLevel, *c.storedLevel);
    // A preset other than the expected one is set first, so that both a switch to Simulator and
    // the lack of one can be seen.
    vehicle::GlobalSettings::setBehaviourPreset(vehicle::BehaviourPreset::Arcade);

    loadLevelScene(2);
    // Ten frames pass behind the overlay, so the values must hold while frozen and not just on
    // opening.
    frames(10);

    EXPECT_EQ(manager().CurrentLevel, c.level);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("taptoStart"));
    EXPECT_EQ(text("carhealthText"), "100%");
    EXPECT_EQ(text("pickPoints"), c.pickUps);
    EXPECT_EQ(text("timer"), c.fuel);
    EXPECT_EQ(vehicle::GlobalSettings::behaviourPreset(),
              c.presetSet ? vehicle::BehaviourPreset::Simulator : vehicle::BehaviourPreset::Arcade);
    EXPECT_FALSE(active("gameoverPanel"));
}

// Out-of-range levels have no fuel: the timer is never written (fuel stays exactly 0 while
// frozen).
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStart,
    ::testing::Values(StartCase{std::nullopt, 1, "0/2", "100", true},
                      StartCase{2, 2, "0/2", "100", true}, StartCase{3, 3, "0/3", "120", true},
                      StartCase{6, 6, "0/4", "120", true}, StartCase{7, 7, "0/5", "150", true},
                      StartCase{20, 20, "0/5", "150", true}, StartCase{0, 0, "0/0", "", false},
                      StartCase{21, 21, "0/0", "", false}, StartCase{404, 404, "0/0", "", false}));

class NoTargets : public GameTest, public ::testing::WithParamInterface<int> {};

// Levels outside 1 to 20 start with no fuel, and an empty tank ends the run on the first frame
// that is not frozen. The out-of-range number is therefore harmless while the overlay is up.
TEST_P(NoTargets, TheFirstRunningFrameEndsTheRunInGameOver) {
    Prefs::setInt(keys::kCurrentLevel, GetParam());
    loadLevelScene(2);
    tapToStart();
    EXPECT_FALSE(active("gameoverPanel")); // the tap's own frame still ran frozen

    frames(1);
    EXPECT_TRUE(active("gameoverPanel"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(manager().BusFuelAmount, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoTargets, ::testing::Values(0, 21, 404));

struct SoundCase {
    std::optional<int> stored;
    // The listener volume expected after loading: 0.8 where the setting leaves it alone.
    float volume;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << "sound " << (c.stored ? std::to_string(*c.stored) : "none");
}

class SoundSetting : public GameTest, public ::testing::WithParamInterface<SoundCase> {};

// The volume is set to 0.8 before the load, so a scene that reset it to full would be caught as
// well as one that silenced it. A missing value, 1 and 2 all leave it alone.
TEST_P(SoundSetting, OnlyZeroSilencesTheGame) {
    if (GetParam().stored) Prefs::setInt(keys::kSound, *GetParam().stored);
    engine::AudioListener::setVolume(0.8f);
    loadLevelScene(2);
    EXPECT_EQ(engine::AudioListener::volume(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSetting,
                         ::testing::Values(SoundCase{std::nullopt, 0.8f}, SoundCase{1, 0.8f},
                                           SoundCase{0, 0}, SoundCase{2, 0.8f}));

// Build indices 2 to 11 hold scene1 to scene10. No level is stored, so each of them opens with
// level 1's target of two pick-ups, whichever level it usually serves. Each pass loads over a
// scene that is still running.
TEST_F(GameTest, EveryLevelSceneIsARunnableLevel) {
    for (int index = 2; index <= 11; ++index) {
        // Names the build index in failures, which would otherwise look the same for all ten
        // scenes.
        SCOPED_TRACE(index);
        loadLevelScene(index);
        EXPECT_EQ(e.activeScene().name(), "scene" + std::to_string(index - 1));
        EXPECT_EQ(text("pickPoints"), "0/2");
        EXPECT_NE(object("pickpointAudio")->getComponent<engine::AudioSource>(), nullptr);
        // The lookup by tag and the one by type must find the same controller.
        EXPECT_EQ(e.findWithTag("AdManager")->getComponent<game::AdsController>(),
                  e.findObjectOfType<game::AdsController>());
        tapToStart();
        // The bus is looked for only after half a second of play, not at the moment of the tap.
        seconds(0.5);
        engine::Object* bus = object("Bus 2");
        // Stops the test here, since the next check goes through the pointer.
        ASSERT_TRUE(bus && bus->activeInHierarchy());
        EXPECT_NE(bus->getComponent<vehicle::CarController>(), nullptr);
    }
}

} // namespace

} // namespace level_start_test
