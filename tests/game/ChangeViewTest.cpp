// The "changeView" button: the stored view mode, the on-screen controls and the camera.

#include "GameFixture.h"

#include <packages/vehicle/MobileControls.h>
#include <packages/vehicle/VehicleCamera.h>

#include <optional>

namespace change_view_test {

using namespace gametest;
using engine::Prefs;

namespace {

class ChangeView : public GameTest {
protected:
    // Both lookups search again on each call, so they follow a scene load. The result is
    // dereferenced unchecked, so a scene holding the component must be loaded first.
    vehicle::VehicleCamera& camera() { return *e.findObjectOfType<vehicle::VehicleCamera>(); }
    vehicle::MobileControls& controls() { return *e.findObjectOfType<vehicle::MobileControls>(); }
};

TEST_F(ChangeView, AFreshInstallStartsInFirstPersonAndTogglesToChaseAndBack) {
    loadLevelScene(2);
    // View 1 goes with the dashboard and the steering wheel, view 0 with the left and right
    // buttons. Each toggle has to move the view, the stored mode and the controls together.
    EXPECT_EQ(camera().viewIndex, 1);
    EXPECT_TRUE(active("dashboard"));
    EXPECT_TRUE(active("steeringWheel"));
    EXPECT_FALSE(active("leftButton"));

    click("btn_changeView");
    // The log line carries the mode from before the click, "check" the mode after it: with nothing
    // stored the first click logs 0 and stores 1, the second logs 1 and stores 2.
    EXPECT_EQ(logCount("checke0"), 1);
    EXPECT_EQ(Prefs::getInt("check"), 1);
    EXPECT_EQ(camera().viewIndex, 0);
    EXPECT_FALSE(active("dashboard"));
    EXPECT_FALSE(active("steeringWheel"));
    EXPECT_TRUE(active("leftButton"));
    EXPECT_TRUE(active("rightButton"));

    click("btn_changeView");
    EXPECT_EQ(logCount("checke1"), 1);
    EXPECT_EQ(Prefs::getInt("check"), 2);
    EXPECT_EQ(camera().viewIndex, 1);
    EXPECT_TRUE(active("dashboard"));
    EXPECT_TRUE(controls().useSteeringWheel);
    EXPECT_FALSE(controls().useButtons);
}

TEST_F(ChangeView, StoredChaseModeKeepsTheConfiguredViewUntilToggled) {
    // Stored before the load, so that the scene's first frame already finds it.
    Prefs::setInt("check", 1);
    loadLevelScene(2);
    EXPECT_EQ(camera().viewIndex, 0);
    EXPECT_FALSE(active("dashboard"));
    EXPECT_TRUE(controls().useButtons);

    click("btn_changeView");
    EXPECT_EQ(logCount("checke1"), 1);
    EXPECT_EQ(Prefs::getInt("check"), 2);
    EXPECT_EQ(camera().viewIndex, 1);
    EXPECT_TRUE(active("dashboard"));
}

class OtherViewModes : public ChangeView, public ::testing::WithParamInterface<int> {};

TEST_P(OtherViewModes, OnlyLog) {
    const int mode = GetParam();
    Prefs::setInt("check", mode);
    loadLevelScene(2);
    // Read after the load and before the click, because what the scene shows depends on the mode;
    // the test asks that the click changes nothing, whatever the start was.
    const bool dashboard = active("dashboard");
    const bool tilt = controls().useTilt;

    click("btn_changeView");
    EXPECT_EQ(logCount("checke" + std::to_string(mode)), 1);
    EXPECT_EQ(Prefs::getInt("check"), mode);
    EXPECT_EQ(camera().viewIndex, 0);
    EXPECT_EQ(active("dashboard"), dashboard);
    EXPECT_EQ(controls().useTilt, tilt);
}

// 3 is the tilt mode. A stored 0 is not the same as no stored mode: both log "checke0", but the
// fresh install moves on to 1 while a stored 0 stays 0.
INSTANTIATE_TEST_SUITE_P(Modes, OtherViewModes, ::testing::Values(3, 0, 7));

TEST_F(ChangeView, TiltModeKeepsTheDashboardAndSteersByTilt) {
    Prefs::setInt("check", 3);
    loadLevelScene(2);
    EXPECT_TRUE(active("dashboard")); // as the scene has it
    EXPECT_TRUE(controls().useTilt);
    EXPECT_FALSE(controls().useSteeringWheel);
    // The dashboard and the wheel part ways here: mode 2 shows both, tilt keeps the dashboard
    // alone.
    EXPECT_FALSE(active("steeringWheel"));
}

// Without the controls, the mode is stored and the rest skipped; without the camera, the
// controls follow and the view stays.
TEST_F(ChangeView, MissingControlsOrCameraSkipTheRemainingSteps) {
    e.createScene("no controls", 2);
    auto& m = e.createObject("GamemangerScript").addComponent<game::GamemangerScript>();
    auto& cam = e.createObject("MainCamera").addComponent<vehicle::VehicleCamera>();
    // Mode 1 would bring view 0, so starting from 1 makes a skipped camera step visible.
    cam.viewIndex = 1;
    frames(1);
    m.ChangeView();
    EXPECT_EQ(Prefs::getInt("check"), 1);
    EXPECT_EQ(cam.viewIndex, 1);

    e.createScene("no camera", 2);
    auto& m2 = e.createObject("GamemangerScript").addComponent<game::GamemangerScript>();
    auto& controls = e.createObject("MobileControls").addComponent<vehicle::MobileControls>();
    // A component made by hand has to be told which key holds the mode. The 1 stored by the first
    // half is still there, so this call moves it on to 2.
    controls.viewModeKey = "check";
    frames(1);
    m2.ChangeView();
    EXPECT_EQ(Prefs::getInt("check"), 2);
    EXPECT_TRUE(controls.useSteeringWheel);
}

} // namespace

} // namespace change_view_test
