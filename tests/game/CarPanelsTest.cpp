// What surrounds the car in a car stage: the failure and pause panel (the failure zone, the
// back key, the five buttons told apart by name, the banner requests) and the fuel gauge (its
// slider, the empty tank's panel and slowed game).

#include "GameFixture.h"

#include <engine/physics/Physics.h>
#include <engine/ui/Button.h>
#include <engine/ui/UIRect.h>
#include <game/car/Timer.h>
#include <game/car/gameOver.h>
#include <game/car/jCar.h>
#include <game/data/Messages.h>
#include <packages/uitoolkit/UISlider.h>

namespace gametest::car_panels_test {
namespace {

using engine::Object;

// Hears the banner requests sent to the ad controller's object. The counts outlive the stage,
// since a replay or home click asks before the stage goes.
class BannerRequests : public engine::Behaviour {
public:
    // Static, so the counts would carry from one test into the next; the Panel constructor sets
    // both to zero before each case.
    static inline int shown = 0, hidden = 0;
    void ShowAdmobBanner() { ++shown; }
    void HideAdmobBanner() { ++hidden; }
    static void describe(engine::ClassBuilder& c) {
        c.message(std::string(game::messages::kShowAdmobBanner), &BannerRequests::ShowAdmobBanner);
        c.message(std::string(game::messages::kHideAdmobBanner), &BannerRequests::HideAdmobBanner);
    }
};

constexpr int kStageIndex = 40;

// The names the five buttons get; a case may give two of them one name.
struct ButtonNames {
    std::string replay = "replayButton", replay1 = "replayButton1", home = "homeButton",
                home1 = "homeButton1", resume = "resumeButton";
};

// The stage is a registered scene, not one built in the constructor, so a replay click can load it
// again. Objects belong to the loaded stage; the lookup helpers find them afresh on each call
// instead of keeping pointers.
class Panel : public GameTest {
protected:
    Panel() { BannerRequests::shown = BannerRequests::hidden = 0; }
    void openStage(ButtonNames names = {}, bool withAdManager = true) {
        // The builder copies the names and the flag, because it runs again on a replay, after
        // openStage has returned.
        e.registerScene(kStageIndex, "carpanel", [this, names, withAdManager](engine::Scene&) {
            build(names, withAdManager);
        });
        ASSERT_TRUE(e.loadSceneNow(kStageIndex));
        // The builder hides neither panel, so whatever a test finds hidden after this frame was
        // hidden by the component itself.
        frames(1);
    }
    void build(const ButtonNames& n, bool withAdManager) {
        Object& car = e.createObject("Bus 2");
        // The car waits clear of the zone. Its box is 4 long, so it spans z -22 to -18, while the
        // zone's 4-deep box at the origin spans -2 to 2.
        car.transform().setPosition({0, 1, -20});
        car.addComponent<engine::BoxCollider>().size = engine::Vec3(1.8f, 1, 4);
        car.addComponent<engine::Rigidbody>().useGravity = false;
        auto& model = car.addComponent<game::jCar>();
        model.wheelFR = &e.createObject("wheelFR", &car);
        model.wheelFL = &e.createObject("wheelFL", &car);
        model.wheelBR = &e.createObject("wheelBR", &car);
        model.wheelBL = &e.createObject("wheelBL", &car);
        if (withAdManager) {
            Object& ads = e.createObject("AdsController");
            // The tag, not the object's name, says AdManager. Nothing here assigns
            // ourAddController, so the first test can check that the panel found this object by
            // itself.
            ads.setTag("AdManager");
            ads.addComponent<BannerRequests>();
        }
        Object& zone = e.createObject("gameOver_1");
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.size = engine::Vec3(10, 4, 4);
        box.isTrigger = true;
        auto& panel = zone.addComponent<game::gameOver>();
        panel.gameOverPanel = &e.createObject("gameOverPanel");
        panel.pausePanel = &e.createObject("pausePanel");
        panel.replayButton = &button(n.replay, *panel.gameOverPanel);
        panel.homeButton = &button(n.home, *panel.gameOverPanel);
        panel.replayButton1 = &button(n.replay1, *panel.pausePanel);
        panel.homeButton1 = &button(n.home1, *panel.pausePanel);
        panel.resumeButton = &button(n.resume, *panel.pausePanel);
        panel.RacePadel = &e.createObject("RacePadel");
        panel.bus = &model;
    }
    Object& button(const std::string& name, Object& parent) {
        Object& o = e.createObject(name, &parent);
        o.addComponent<engine::UIRect>();
        o.addComponent<engine::Button>();
        return o;
    }
    game::gameOver& panel() { return only<game::gameOver>(); }
    game::jCar& car() { return only<game::jCar>(); }
    struct Banner {
        // References bound to the static counters, so a Banner reads the current counts and not a
        // copy from the moment it was made.
        int& shown = BannerRequests::shown;
        int& hidden = BannerRequests::hidden;
    };
    static Banner banner() { return {}; }
    // A click on the button the panel refers to in that field.
    void press(const engine::Ref<Object>& b) {
        // The click is only queued here; the frame after it delivers it. A replay or home click
        // has then already replaced the stage, so anything fetched before press may be gone.
        e.system<engine::UISystem>()->queueClick(*b->getComponent<engine::Button>());
        frames(1);
    }
    void driveInto(Object& vehicle) {
        // Moves the body straight to the middle of the zone without driving there; the frames
        // after it let physics notice the overlap.
        vehicle.getComponent<engine::Rigidbody>()->placeAt({0, 1, 0}, engine::Quat(1, 0, 0, 0));
        frames(4);
    }
    Object* stageCar() { return object("Bus 2"); }
};

TEST_F(Panel, StartsWithBothPanelsHiddenAndFindsTheAdManager) {
    openStage();
    EXPECT_FALSE(active("gameOverPanel"));
    EXPECT_FALSE(active("pausePanel"));
    EXPECT_EQ(panel().ourAddController.get(), object("AdsController"));
}

TEST_F(Panel, TheCarEnteringTheZoneShowsTheFailurePanel) {
    openStage();
    driveInto(*stageCar());
    EXPECT_EQ(logCount("Bus Move Down"), 1);
    EXPECT_TRUE(active("gameOverPanel"));
    EXPECT_FALSE(active("RacePadel"));
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
    EXPECT_EQ(banner().shown, 0);
}

TEST_F(Panel, AnyOtherVehicleFallsThroughTheZone) {
    openStage();
    Object& other = *stageCar();
    // It is the same object, still with its jCar and still what the panel's bus field refers to.
    // Only the name changes, so the name is what the zone goes by.
    other.setName("Bus 3");
    driveInto(other);
    EXPECT_EQ(logCount("Bus Move Down"), 0);
    EXPECT_FALSE(active("gameOverPanel"));
    EXPECT_TRUE(active("RacePadel"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(Panel, TheBackKeyTwiceKeepsThePausePanelAndTheBrakeAndAsksForTheBannerTwice) {
    openStage();
    backKey();
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_TRUE(car().brakeButton);
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
    EXPECT_EQ(banner().shown, 1);
    // The second press does not close the panel: it repeats the first one's actions, which is why
    // the banner count goes from 1 to 2.
    backKey();
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_TRUE(car().brakeButton);
    EXPECT_EQ(banner().shown, 2);
}

TEST_F(Panel, ResumeLetsTheBrakeGoRunsAtFullSpeedAndTakesTheBannerAway) {
    openStage();
    driveInto(*stageCar());
    backKey(); // behind the failure panel, the pause panel opens on top
    ASSERT_TRUE(active("pausePanel"));
    press(panel().resumeButton);
    EXPECT_FALSE(active("pausePanel"));
    EXPECT_TRUE(active("gameOverPanel")) << "resume hides only the pause panel";
    EXPECT_FALSE(car().brakeButton);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(banner().hidden, 1);
    EXPECT_TRUE(active("RacePadel")) << "every click shows the pedals";
}

// Which button, where it leads, and whether the banner goes.
struct ButtonCase {
    const char* name;
    // A pointer to a member, because the table is built before any stage exists; the test applies
    // it to the live panel.
    engine::Ref<Object> game::gameOver::*button;
    bool onPausePanel; // else on the failure panel
    int scene;         // build index after the click
    int bannerHidden;
};

class PanelButtons : public Panel, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButtons, ReplayAndHomeLeaveTheStageAtFullSpeed) {
    const ButtonCase& c = GetParam();
    openStage();
    if (c.onPausePanel)
        backKey();
    else
        driveInto(*stageCar());
    press(panel().*c.button);
    // The failure panel's buttons give 0 and the pause panel's give 1, matching the banner that
    // only the back key asked for.
    EXPECT_EQ(banner().hidden, c.bannerHidden) << "heard before the stage went";
    EXPECT_EQ(e.activeScene().buildIndex(), c.scene);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelButtons,
    ::testing::Values(ButtonCase{"replay", &game::gameOver::replayButton, false, kStageIndex, 0},
                      ButtonCase{"home", &game::gameOver::homeButton, false, 0, 0},
                      ButtonCase{"replay1", &game::gameOver::replayButton1, true, kStageIndex, 1},
                      ButtonCase{"home1", &game::gameOver::homeButton1, true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Replay ends on the index it started from, so the index alone cannot prove a reload. The hidden
// panel, the shown pedals and the single car show that the old stage went and the builder ran once
// more.
TEST_F(Panel, AReplayReallyStartsTheStageAfresh) {
    openStage();
    driveInto(*stageCar());
    press(panel().replayButton);
    frames(1); // the fresh stage's first frame
    EXPECT_FALSE(active("gameOverPanel"));
    EXPECT_TRUE(active("RacePadel"));
    EXPECT_EQ(countNamed("Bus 2"), 1);
}

TEST_F(Panel, TwoButtonsSharingANameActTogether) {
    ButtonNames names;
    names.replay1 = names.replay; // both replay buttons named alike
    openStage(names);
    driveInto(*stageCar());
    press(panel().replayButton);
    // In the table the failure panel's replay hides no banner, so the 1 here comes from the pause
    // panel's replay, which answers to the same name.
    EXPECT_EQ(banner().hidden, 1) << "the second pair's replay ran too";
    EXPECT_EQ(e.activeScene().buildIndex(), kStageIndex);
}

TEST_F(Panel, WithoutAnAdManagerEverythingElseWorks) {
    openStage({}, false);
    backKey();
    EXPECT_TRUE(active("pausePanel"));
    press(panel().resumeButton);
    EXPECT_FALSE(active("pausePanel"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(Panel, AClickOnSomethingElseOnlyShowsThePedals) {
    openStage();
    driveInto(*stageCar());
    Object& other = e.createObject("somethingElse");
    // Called directly, since this object has no Button to click. The failure hid the pedals, so
    // their return shows the part of myClick that needs no matching name.
    panel().myClick(&other);
    EXPECT_TRUE(active("RacePadel"));
    EXPECT_TRUE(active("gameOverPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
}

class FuelGauge : public GameTest {
protected:
    FuelGauge() {
        e.createScene("fuel");
        slider = &e.createObject("slider").addComponent<uitoolkit::UISlider>();
        slider->value = 0.25f; // as the scene left it
        timer = &e.createObject("Timer").addComponent<game::Timer>();
        timer->slider = slider;
        timer->gameOverPanel = &e.createObject("gameOverPanel");
        timer->gameOverPanel->setActive(false);
        timer->RacingPadel = &e.createObject("RacingPadel");
        timer->fuelValue = 12; // the first frame fills the tank whatever the scene gave
        timer->timeToDec = 0.5f;
    }
    // Frames until the next half unit goes; how many it took.
    int untilDecrement() {
        const float before = timer->fuelValue;
        int n = 0;
        // The limit turns a tank that never falls into a count of 1000 and not an endless loop.
        // Comparing the floats exactly works because half units have exact values.
        while (timer->fuelValue == before && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    }
    uitoolkit::UISlider* slider = nullptr;
    game::Timer* timer = nullptr;
};

TEST_F(FuelGauge, TheSliderFollowsTheTankHalfAUnitEveryTwoSeconds) {
    frames(1);
    EXPECT_EQ(timer->fuelValue, 100);
    EXPECT_EQ(timer->timeToDec, 2);
    EXPECT_FLOAT_EQ(slider->value, 0.25f) << "untouched before the first half unit";
    // Two seconds of frames collect the time, the next frame takes the half unit.
    EXPECT_EQ(untilDecrement(), 2 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(slider->value, 0.995f);
    // The opening frame already counted towards the first half unit, which is why that took 128
    // more frames and each later one takes 129. With the first, these 99 rounds make 100
    // decrements, or 50 units.
    for (int i = 1; i < 100; ++i)
        ASSERT_EQ(untilDecrement(), 2 * kFramesPerSecond + 1) << i;
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_TRUE(active("RacingPadel"));
    // Another 99 rounds bring the tank down to 0.5, where none of the empty actions has run yet.
    for (int i = 100; i < 199; ++i)
        untilDecrement();
    EXPECT_FALSE(active("gameOverPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    untilDecrement();
    EXPECT_EQ(timer->fuelValue, 0);
    EXPECT_EQ(slider->value, 0);
    EXPECT_TRUE(active("gameOverPanel")) << "in the frame the tank runs dry";
    EXPECT_FALSE(active("RacingPadel"));
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
}

TEST_F(FuelGauge, AfterTheTankRunsDryTheFuelFallsOnAndTheEmptyActionsStopAtMinusOne) {
    frames(1);
    timer->fuelValue = 0.5f;
    untilDecrement();
    ASSERT_FLOAT_EQ(timeScale(), 0.9f);
    // At 0.9 game time still runs.
    timer->RacingPadel->setActive(true);
    // The pedals were just shown by hand, so finding them hidden again means the empty actions ran
    // a second time. The slider is not clamped: -0.5 of 100 gives -0.005.
    untilDecrement();
    EXPECT_EQ(timer->fuelValue, -0.5f);
    EXPECT_FLOAT_EQ(slider->value, -0.005f);
    EXPECT_FALSE(active("RacingPadel")) << "-0.5 still counts as empty";
    untilDecrement();
    EXPECT_EQ(timer->fuelValue, -1);
    timer->RacingPadel->setActive(true);
    engine::Time::setTimeScale(1);
    frames(3);
    EXPECT_TRUE(active("RacingPadel")) << "from -1 on nothing repeats";
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(FuelGauge, AFrozenGameHoldsTheFuel) {
    frames(1);
    engine::Time::setTimeScale(0);
    // At normal speed these 640 frames would cost four half units.
    frames(10 * kFramesPerSecond);
    EXPECT_EQ(timer->fuelValue, 100);
}

} // namespace
} // namespace gametest::car_panels_test
