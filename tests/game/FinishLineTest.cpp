// The finish line on the vehicle: each level scene's finish condition, the level manager's
// completion started once and owned by the finish line, and a scene without a manager.

#include "GameFixture.h"

#include <engine/ui/Canvas.h>
#include <game/stage/finishScript.h>

namespace finish_line_test {

using namespace gametest;

namespace {

class FinishLine : public GameTest {
protected:
    // A level scene of that name: the level manager with its canvas and level-complete panel,
    // and the vehicle carrying the finish line, at `start`, with the game running.
    void level(const std::string& name, engine::Vec3 start, bool withManager = true) {
        e.createScene(name);
        if (withManager) {
            engine::Object& canvas = e.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            engine::Object& panel = e.createObject("levelCompletePanel", &canvas);
            panel.setActive(false);
            auto& m = e.createObject("GamemangerScript").addComponent<game::GamemangerScript>();
            m.levelCompletePanel = &panel;
        }
        bus = &e.createObject("Bus 2");
        bus->transform().setPosition(start);
        finish = &bus->addComponent<game::finishScript>();
        engine::Time::setTimeScale(1); // as after the tap to start
        frames(1);
    }
    void driveTo(engine::Vec3 p) {
        bus->transform().setPosition(p);
        frames(1);
    }
    // The level-complete routine waits 1.5 s of game time before it shows the panel.
    bool completes() {
        seconds(2);
        return active("levelCompletePanel");
    }

    engine::Object* bus = nullptr;
    game::finishScript* finish = nullptr;
};

struct FinishCase {
    const char* scene;
    engine::Vec3 at;
    bool finishes;
};

class FinishConditions : public FinishLine, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishConditions, CompleteTheLevelOnlyPastTheScenesFinish) {
    const auto [scene, at, finishes] = GetParam();
    level(scene, {0, 0, -5000}); // before every scene's finish
    EXPECT_FALSE(completes());
    EXPECT_EQ(finish->levelname, scene);
    driveTo(at);
    EXPECT_EQ(completes(), finishes) << scene << " at " << at.x << "," << at.y << "," << at.z;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, FinishConditions,
    ::testing::Values(
        FinishCase{"scene1", {0, 0, -409}, false}, FinishCase{"scene1", {0, 0, -408.9f}, true},
        FinishCase{"scene2", {0, 0, -242}, true}, FinishCase{"scene2", {0, 0, -242.1f}, false},
        FinishCase{"scene3", {-220, 0, 0}, false}, FinishCase{"scene3", {-220.5f, 0, 0}, true},
        FinishCase{"scene3", {0, 0, 5000}, false}, FinishCase{"scene4", {0, 0, 19}, false},
        FinishCase{"scene4", {0, 0, 19.5f}, true}, FinishCase{"scene5", {0, 0, -820}, false},
        FinishCase{"scene5", {0, 0, -819.5f}, true}, FinishCase{"scene6", {0, 0, 200}, false},
        FinishCase{"scene6", {0, 0, 200.5f}, true}, FinishCase{"scene7", {0, 0, 1040}, false},
        FinishCase{"scene7", {0, 0, 1040.5f}, true},
        // The hilltop: far enough along is not enough below the height.
        FinishCase{"scene8", {0, 200, 441}, false}, FinishCase{"scene8", {0, 228, 441}, false},
        FinishCase{"scene8", {0, 229, 440}, false}, FinishCase{"scene8", {0, 229, 441}, true},
        // The float nearest 2655.299 lies just beyond it; a float comparison
        // with the float nearest the line would call it not past.
        FinishCase{"scene9", {0, 0, 2655.299f}, true},
        FinishCase{"scene9", {0, 0, 2655.2988f}, false}, FinishCase{"scene10", {0, 0, 4998}, false},
        FinishCase{"scene10", {0, 0, 4998.5f}, true}, FinishCase{"scene11", {0, 0, 100000}, false},
        FinishCase{"testbed", {0, 0, 100000}, false}));

TEST_F(FinishLine, FiresOnceAndTheVehicleCrossingAgainStartsNothing) {
    level("scene1", {0, 0, -500});
    const int before = e.runningRoutines();
    driveTo({0, 0, -400});
    EXPECT_EQ(e.runningRoutines(), before + 1);
    driveTo({0, 0, -500});
    driveTo({0, 0, -400});
    EXPECT_EQ(e.runningRoutines(), before + 1);

    ASSERT_TRUE(completes());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(e.runningRoutines(), before);
    // A second start would wait for ever in the frozen game.
    driveTo({0, 0, -500});
    driveTo({0, 0, -400});
    EXPECT_EQ(e.runningRoutines(), before);
}

TEST_F(FinishLine, TheCompletionBelongsToTheFinishLine) {
    level("scene1", {0, 0, -500});
    driveTo({0, 0, -400});
    seconds(1);
    e.destroy(*finish);
    EXPECT_FALSE(completes());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(FinishLine, WithoutALevelManagerNothingStarts) {
    level("scene1", {0, 0, -500}, false);
    const int before = e.runningRoutines();
    driveTo({0, 0, -400});
    seconds(2);
    EXPECT_EQ(e.runningRoutines(), before);
    EXPECT_EQ(timeScale(), 1);
}

} // namespace

} // namespace finish_line_test
