// The level's buttons and what each command does.

#include "GameFixture.h"

#include <engine/ui/Canvas.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

namespace commands_test {

using namespace gametest;

namespace {

TEST_F(GameTest, TapToStartRunsTheGameAndSpawnsTheBusHalfASecondLater) {
    loadLevelScene(3);
    tapToStart();
    EXPECT_FALSE(active("taptoStart"));
    EXPECT_EQ(timeScale(), 1);

    // Half a second is 32 frames. The tap's own frame has already run inside click(), so the bus
    // is still missing after 31 more and appears in the 32nd.
    frames(kFramesPerSecond / 2 - 1);
    EXPECT_FALSE(active("Bus 2"));
    frames(1);
    // Copy and template share the name; object() prefers an active one, so this finds the copy.
    engine::Object* bus = object("Bus 2");
    ASSERT_TRUE(bus && bus->activeInHierarchy());
    EXPECT_EQ(bus->tag(), "Player");
    EXPECT_NE(bus->getComponent<vehicle::CarController>(), nullptr);
    EXPECT_EQ(countNamed("Bus 2"), 2); // the copy, and the template it was made from

    auto* camera = e.findObjectOfType<vehicle::VehicleCamera>();
    EXPECT_EQ(camera->target.get(), bus);
    // Compared in the frame the bus appears, before driving or settling can move it.
    EXPECT_EQ(bus->transform().position(), object("spawnPoint")->transform().position());

    std::vector<std::string> tagsBelow;
    for (engine::Transform* part : bus->transform().children())
        if (part->gameObject().tag() != "Untagged") tagsBelow.push_back(part->gameObject().tag());
    // Direct children only, in either order; a third tagged part or a repeated tag would fail.
    EXPECT_THAT(tagsBelow, ::testing::UnorderedElementsAre("carbody", "PlyerBus"));
}

// The command is written without the button's "btn_" prefix, and the scene is a build index.
struct LoadCase {
    std::string command;
    int scene;
};

class SceneCommand : public GameTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneCommand, LoadsItsSceneAndLeavesTheFrozenTimeScale) {
    loadLevelScene(5);
    click("btn_pause");
    ASSERT_TRUE(active("pausePanel"));

    click("btn_" + GetParam().command); // the pause panel's button
    EXPECT_EQ(e.activeScene().buildIndex(), GetParam().scene);
    // The pause set the scale to 0 and loading does not restore it, so the scene that opens starts
    // out frozen.
    EXPECT_EQ(timeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, SceneCommand,
                         ::testing::Values(LoadCase{"main", 0}, LoadCase{"retry", 5}),
                         [](const auto& info) { return info.param.command; });

TEST_F(GameTest, NextFromTheLevelCompletePanelOpensLevelSelection) {
    loadLevelScene(2);
    tapToStart();
    // Started by hand instead of driving to the finish. Two seconds cover the routine's wait of
    // 1.5 s before it shows the panel and freezes the game.
    manager().startRoutine("LevelComplete");
    seconds(2);
    click("btn_next");
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(GameTest, RetryStartsTheLevelOverFromItsOverlay) {
    loadLevelScene(2);
    tapToStart();
    seconds(3);
    // Nearly empties the tank, so that the game is over within the next second instead of after a
    // full tank's time.
    manager().BusFuelAmount = 0.1f;
    seconds(1);
    ASSERT_TRUE(active("gameoverPanel"));

    click("btn_retry");
    // The click's frame brings the reload; this one lets the new scene run its starts, which the
    // timer text below depends on.
    frames(1);
    EXPECT_EQ(e.activeScene().buildIndex(), 2);
    EXPECT_TRUE(active("taptoStart"));
    EXPECT_FALSE(active("gameoverPanel"));
    EXPECT_EQ(text("timer"), "100");
    // The new bus waits for a new tap, so none may be active yet.
    EXPECT_FALSE(active("Bus 2"));
}

TEST_F(GameTest, PauseFreezesAndResumeUnfreezesAtAnyTime) {
    loadLevelScene(2);
    tapToStart();
    click("btn_pause");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("pausePanel"));
    click("btn_resume");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(active("pausePanel"));

    // Even before the tap: nothing blocks a command.
    loadLevelScene(2);
    // Sent straight to the manager, since the pause panel with its resume button is not open. Time
    // runs, but the tap prompt stays up because resume does not stand for the tap.
    manager().OnMyClick("resume");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(active("taptoStart"));
}

TEST_F(GameTest, CommandsNotListedDoNothing) {
    loadLevelScene(2);
    // Commands match exactly: a capital letter or a trailing space is enough to miss, and so is a
    // name the level does not handle.
    for (const char* command : {"", "Pause", "taptostart ", "play", "soundOn"}) {
        manager().OnMyClick(command);
        // Gives a scene load asked for by the command a frame to happen, so that the checks below
        // would notice it.
        frames(1);
    }
    EXPECT_EQ(e.activeScene().buildIndex(), 2);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("taptoStart"));
    EXPECT_FALSE(active("pausePanel"));
}

// A scene with only the level manager and the panels it refers to: what is missing shows.
class BareLevel : public GameTest {
protected:
    BareLevel() {
        e.createScene("bare", 2);
        auto& m = e.createObject("GamemangerScript").addComponent<game::GamemangerScript>();
        struct Panel {
            engine::Ref<engine::Object>* field;
            const char* name;
            bool shown;
        };
        // Pairs each reference field of the manager with its panel's name and first state. The
        // names matter too, as the tests look the panels up by them.
        for (const Panel& p : {Panel{&m.pausePanel, "pausePanel", false},
                               Panel{&m.gameoverPanel, "gameoverPanel", false},
                               Panel{&m.levelCompletePanel, "levelCompletePanel", false},
                               Panel{&m.taptoStart, "taptoStart", true}}) {
            engine::Object& panel = e.createObject(p.name);
            panel.setActive(p.shown);
            *p.field = &panel;
        }
        // The manager's first frame runs after its fields are filled, so its start finds every
        // panel in place.
        frames(1);
    }
};

TEST_F(BareLevel, PauseWithoutAnAdControllerStillFreezesAndShowsThePanel) {
    manager().OnMyClick("pause");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("pausePanel"));
    // Pausing must not depend on the ad: freeze and panel come without one, and no interstitial is
    // logged.
    EXPECT_EQ(logCount("Showing Admob Interstitial"), 0);
}

TEST_F(BareLevel, TapToStartWithoutASpawnerRunsOnWithoutABus) {
    manager().OnMyClick("taptostart");
    // Four times the half second after which a bus would appear.
    seconds(2);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(active("taptoStart"));
    EXPECT_EQ(object("Bus 2"), nullptr);
    EXPECT_EQ(text("timer"), "<no text timer>"); // and the missing HUD texts are skipped
}

TEST_F(BareLevel, LevelCompleteWithoutACanvasStopsBeforeFreezingOrUnlocking) {
    // There was no tap, so time is set running by hand; the routine waits in game time and would
    // never get past its wait at scale 0.
    engine::Time::setTimeScale(1);
    manager().startRoutine("LevelComplete");
    seconds(3);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(active("levelCompletePanel"));
    // The missing canvas ends the routine before its later steps, so no progress is stored and the
    // game is not left frozen without a panel.
    EXPECT_FALSE(e.prefs().hasKey("clearedlevel"));
}

TEST_F(BareLevel, LevelCompleteEnablesADisabledCanvas) {
    auto& canvas = e.createObject("Canvas").addComponent<engine::Canvas>();
    canvas.setEnabled(false);
    engine::Time::setTimeScale(1);
    manager().startRoutine("LevelComplete");
    seconds(2);
    // active() looks at objects, not at whether a component is enabled, so the canvas needs a
    // check of its own.
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(timeScale(), 0);
}

} // namespace

} // namespace commands_test
