// The car stages as a player reaches them: the stage board drives the level scenes with the
// car, level selection with the bus; the car's stage runs on the fuel gauge, opens the next
// stage when it is completed, and the car answers its pedals and wheel on the stage's ground.

#include "MenuFixture.h"

#include <content/car/StageProgress.h>
#include <engine/gui/ScreenTexture.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <game/car/Direction1.h>
#include <game/car/Timer.h>
#include <game/car/jCar.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>
#include <game/data/Stages.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/VehicleSpawner.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gametest::car_stages_test {
namespace {

using engine::Prefs;
using engine::TouchPhase;
using engine::Vec3;

class CarStages : public MenuTest {
protected:
    // Through the board, as the title's start leads there; the stage's key is set first.
    void enterStage(int stage) {
        engine::Time::setTimeScale(1);
        if (stage > 1) Prefs::setInt(game::keys::stageUnlockKey(stage), 1);
        loadLevelScene(game::scenes::kStageBoard);
        frames(1);
        engine::Object* tile = object("level" + std::to_string(stage));
        ASSERT_NE(tile, nullptr);
        const Vec3 p = engine::Camera::main()->worldToScreenPoint(tile->transform().position());
        e.input().touch(0, TouchPhase::Began, {p.x, p.y});
        frames(1);
        e.input().touch(0, TouchPhase::Ended, {p.x, p.y});
        ASSERT_GT(framesUntilSceneChanges(), 0);
        frames(1);
        ASSERT_EQ(e.activeScene().name(), game::stages::sceneName(stage));
    }
    void enterLevelFromSelection(int level) {
        Prefs::setInt("clearedlevel", 20);
        openLevelSelection();
        chooseLevel(level);
        untilScene(game::scenes::levelSceneIndex((level - 1) % 10 + 1));
    }

    std::vector<engine::Object*> activeNamed(std::string_view name) const {
        std::vector<engine::Object*> found;
        for (engine::Object* o : e.allObjects())
            if (o->name() == name && o->activeInHierarchy()) found.push_back(o);
        return found;
    }
    // The one active car of a car stage, or null when there is not exactly one.
    game::jCar* stageCar() const {
        auto cars = activeNamed("Bus 2");
        return cars.size() == 1 ? cars[0]->getComponent<game::jCar>() : nullptr;
    }
    bool busSpawned() const {
        for (engine::Object* o : activeNamed("Bus 2"))
            if (o->getComponent<vehicle::CarController>()) return true;
        return false;
    }

    // A finger held on the middle of a screen picture, or lifted there.
    void press(std::string_view picture, int finger) {
        e.input().touch(finger, TouchPhase::Began, centreOf(picture));
        frames(1);
        e.input().touch(finger, TouchPhase::Stationary, centreOf(picture));
    }
    void lift(std::string_view picture, int finger) {
        e.input().touch(finger, TouchPhase::Ended, centreOf(picture));
        frames(2);
    }
    engine::Vec2 centreOf(std::string_view picture) const {
        const engine::Rect r = object(picture)->getComponent<engine::ScreenTexture>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(CarStages, TheBoardBringsTheCarAndLevelSelectionTheBus) {
    enterStage(3);
    ASSERT_NE(stageCar(), nullptr);
    EXPECT_EQ(e.findObjectOfType<vehicle::VehicleSpawner>(), nullptr);
    EXPECT_TRUE(active("RacePadel"));
    EXPECT_FALSE(active("MobileControls"));
    // The stage opens frozen behind the tap, like every level scene.
    EXPECT_EQ(timeScale(), 0);
    tapToStart();
    seconds(2);
    EXPECT_NE(stageCar(), nullptr);
    EXPECT_FALSE(busSpawned());

    // A replay from the pause panel keeps the car.
    backKey();
    click("replayButton1");
    frames(2);
    EXPECT_EQ(e.activeScene().name(), "scene3");
    EXPECT_NE(stageCar(), nullptr);
    EXPECT_EQ(e.findObjectOfType<vehicle::VehicleSpawner>(), nullptr);
    // Frozen behind the tap again.
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("taptoStart"));

    // Home, then into a level through level selection: the bus again.
    backKey();
    click("homeButton1");
    frames(2);
    ASSERT_EQ(e.activeScene().buildIndex(), game::scenes::kMainMenu);
    enterLevelFromSelection(3);
    EXPECT_EQ(e.findObjectOfType<game::jCar>(), nullptr);
    EXPECT_FALSE(active("RacePadel"));
    EXPECT_TRUE(active("MobileControls"));
    tapToStart();
    seconds(1);
    EXPECT_TRUE(busSpawned());
    EXPECT_EQ(activeNamed("Bus 2").size(), 1u);

    // And from level selection back to the board: the car once more.
    loadLevelScene(game::scenes::kMainMenu);
    enterStage(1);
    EXPECT_NE(stageCar(), nullptr);
    EXPECT_EQ(e.findObjectOfType<vehicle::VehicleSpawner>(), nullptr);
}

TEST_F(CarStages, TheLevelManagersFuelNeverEndsAStageWhateverTheCurrentLevel) {
    // Absent, a level with targets, and what the main menu's play leaves.
    for (int level : {0, 1, 404}) {
        SCOPED_TRACE("currentlevel " + std::to_string(level));
        if (level) Prefs::setInt("currentlevel", level);
        enterStage(3);
        tapToStart();
        seconds(150); // past any level's fuel
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(active("gameoverPanel"));
        EXPECT_FALSE(active("gameOverPanel"));
        EXPECT_GT(e.findObjectOfType<game::Timer>()->fuelValue, 0);
        e.prefs().deleteKey("currentlevel");
    }
}

TEST_F(CarStages, TheFinishCompletesTheStageThroughTheLevelManagerAndOpensTheNext) {
    struct Case {
        int stage;
        Vec3 pastFinish; // where the scene's finish holds
        const char* opened;
    } cases[] = {{3, {-230, 0, 0}, "sahne4"},
                 {13, {-230, 0, 0}, "sahne14"},
                 {19, {0, 0, 2700}, "sahne20"},
                 {20, {0, 0, 5000}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        for (std::string_view key : game::keys::kStageUnlockKeys)
            e.prefs().deleteKey(key);
        Prefs::setInt("currentlevel", 404);
        Prefs::setInt("clearedlevel", 6);
        enterStage(c.stage);
        EXPECT_EQ(e.findObjectOfType<content::car::StageProgress>()->stage(), c.stage);
        tapToStart();
        frames(5);
        // Carried over the finish, held there so it neither falls nor rolls back.
        game::jCar* car = stageCar();
        ASSERT_NE(car, nullptr);
        car->gameObject().getComponent<engine::Rigidbody>()->isKinematic = true;
        car->transform().setPosition(c.pastFinish + Vec3(0, car->transform().position().y, 0));
        seconds(1);
        EXPECT_FALSE(active("levelCompletePanel"));
        seconds(1);
        EXPECT_TRUE(active("levelCompletePanel"));
        EXPECT_EQ(timeScale(), 0);
        // The level manager's own rule: "clearedlevel" rises from "currentlevel".
        EXPECT_EQ(Prefs::getInt("clearedlevel"), 7);
        for (int s = 2; s <= 20; ++s) {
            const std::string_view key = game::keys::stageUnlockKey(s);
            EXPECT_EQ(Prefs::getInt(key), (c.opened && key == c.opened) || s == c.stage ? 1 : 0)
                << key;
        }
        // The panel leads back to the board, where the opened stage can be chosen.
        click("btn_stages");
        frames(2);
        EXPECT_EQ(e.activeScene().name(), "stageboard");
        EXPECT_EQ(timeScale(), 1);
    }
}

TEST_F(CarStages, TheCarGoesTurnsAndStopsUnderItsPedalsAndWheel) {
    enterStage(3);
    tapToStart();
    seconds(1);
    game::jCar& car = *stageCar();
    const Vec3 start = car.transform().position();
    const Vec3 heading = car.transform().forward();

    press("gasPedal", 1);
    seconds(3);
    EXPECT_EQ(car.speed, 1);
    EXPECT_GT(car.CurrentSpeed(), 15);
    EXPECT_GT(glm::dot(car.transform().position() - start, heading), 5);
    lift("gasPedal", 1);
    EXPECT_EQ(car.speed, 0);

    // A quarter turn of the wheel to the right turns the car to the right.
    auto* wheel = e.findObjectOfType<game::Direction1>();
    const engine::Vec2 c = wheel->WheelCenter();
    const float r = wheel->WheelPosition().width * 0.4f;
    e.input().touch(7, TouchPhase::Began, c + engine::Vec2(0, r));
    frames(1);
    e.input().touch(7, TouchPhase::Moved, c + engine::Vec2(r, 0));
    frames(1);
    e.input().touch(7, TouchPhase::Stationary, c + engine::Vec2(r, 0));
    press("gasPedal", 1);
    seconds(2);
    EXPECT_GT(glm::dot(car.transform().forward() - heading, car.transform().right()), 0.05f);
    lift("gasPedal", 1);
    e.input().touch(7, TouchPhase::Ended, c + engine::Vec2(r, 0));

    press("brakePedal", 2);
    seconds(4);
    EXPECT_TRUE(car.brakeButton);
    EXPECT_LT(car.CurrentSpeed(), 0.5f);
    // At rest it stays at rest: no creeping, no shaking on its springs.
    const Vec3 stopped = car.transform().position();
    float fastest = 0;
    for (int i = 0; i < kFramesPerSecond; ++i) {
        frames(1);
        fastest = std::max(fastest, car.CurrentSpeed());
    }
    EXPECT_LT(fastest, 0.3f);
    EXPECT_LT(glm::length(car.transform().position() - stopped), 0.05f);
}

} // namespace
} // namespace gametest::car_stages_test
