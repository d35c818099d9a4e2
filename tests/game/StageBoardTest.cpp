// The car stages' stage board as a player meets it: the real board scene, stages touched
// where the camera shows them, and the level scene the choice loads.

#include "GameFixture.h"

#include <engine/audio/AudioSource.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>
#include <game/menus/levelMenuScript.h>

#include <cmath>
#include <string>

namespace gametest::stage_board_test {
namespace {

using engine::TouchPhase;

// Opens a stage the moment its clickable object comes to life, as a fault would show: a board
// reading its keys while it changes objects would see this stage 3 key in the same frame.
class OpensStage3WhenShown : public engine::Behaviour {
public:
    void onEnable() override { engine::Prefs::setInt("sahne3", 1); }
};

class StageBoard : public GameTest {
protected:
    void openBoard() {
        // As the way in does: a level scene left behind may have frozen the game.
        engine::Time::setTimeScale(1);
        loadLevelScene(game::scenes::kStageBoard);
        frames(1);
    }
    void unlockAll() {
        for (int stage = 2; stage <= 20; ++stage)
            e.prefs().setInt(game::keys::stageUnlockKey(stage), 1);
    }
    // A finger on the stage's tile, where the main camera shows it.
    void touchStage(int stage) {
        engine::Object* o = object("level" + std::to_string(stage));
        ASSERT_NE(o, nullptr);
        const engine::Vec3 p =
            engine::Camera::main()->worldToScreenPoint(o->transform().position());
        e.input().touch(0, TouchPhase::Began, {p.x, p.y});
        frames(1);
        e.input().touch(0, TouchPhase::Ended, {p.x, p.y});
    }
    float clickLength() const {
        return e.findObjectOfType<game::levelMenuScript>()->click->length();
    }
    std::string sceneName() { return e.activeScene().name(); }
};

TEST_F(StageBoard, AChosenStageStoresItsSceneryAtOnceAndLoadsItsSceneAfterTheClick) {
    struct Case {
        int stage;
        int scenery;
        const char* scene;
    } cases[] = {{1, 1, "scene1"}, {10, 1, "scene10"}, {13, 0, "scene3"}, {20, 2, "scene10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        openBoard();
        unlockAll();
        frames(1);
        touchStage(c.stage);
        EXPECT_EQ(e.prefs().getInt("StartLevels"), c.scenery);
        const int clickFrames = static_cast<int>(std::ceil(clickLength() * kFramesPerSecond));
        ASSERT_GT(clickFrames, 2);
        frames(clickFrames - 2);
        EXPECT_EQ(sceneName(), "stageboard");
        frames(3);
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(StageBoard, TheClickIsWaitedForInGameTime) {
    openBoard();
    touchStage(1);
    engine::Time::setTimeScale(0);
    seconds(3);
    EXPECT_EQ(sceneName(), "stageboard");
    engine::Time::setTimeScale(1);
    seconds(1);
    EXPECT_EQ(sceneName(), "scene1");
}

TEST_F(StageBoard, OfTwoQuickChoicesTheLaterSceneryStaysAndTheFirstStageLoads) {
    openBoard();
    unlockAll();
    frames(1);
    touchStage(1);
    frames(1);
    touchStage(11);
    EXPECT_EQ(e.prefs().getInt("StartLevels"), 0);
    seconds(1);
    EXPECT_EQ(sceneName(), "scene1");
    EXPECT_EQ(e.prefs().getInt("StartLevels"), 0);
}

TEST_F(StageBoard, EveryKeyIsReadBeforeAnyStageChanges) {
    openBoard();
    ASSERT_FALSE(active("level2object"));
    object("level2")->addComponent<OpensStage3WhenShown>();
    e.prefs().setInt("sahne2", 1);
    frames(1);
    EXPECT_TRUE(active("level2object"));
    EXPECT_EQ(e.prefs().getInt("sahne3"), 1);
    EXPECT_FALSE(active("level3object")) << "stage 3 opened in the frame its key was written";
    frames(1);
    EXPECT_TRUE(active("level3object"));
    EXPECT_FALSE(object("kilit3")->getComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(StageBoard, AStageFartherThanTheRayReachesCannotBeChosen) {
    openBoard();
    // Back the camera off until stage 1 is beyond the ray's 100 units.
    engine::Transform& cam = engine::Camera::main()->transform();
    cam.setPosition(cam.position() + engine::Vec3(0, 0, -90));
    frames(1);
    touchStage(1);
    seconds(1);
    EXPECT_EQ(sceneName(), "stageboard");
    EXPECT_EQ(e.prefs().getInt("StartLevels"), 1);
}

} // namespace
} // namespace gametest::stage_board_test
