// The on-screen controls under fingers and the mouse: the steering of each layout, the pedals,
// and the HUD's buttons beside them.

#include "BusFixture.h"

#include <engine/ui/UISystem.h>

#include <string>

namespace mobile_controls_test {

using namespace bustest;
using engine::TouchPhase;

namespace {

enum class Act { TurnWheelClockwise, TurnWheelAnticlockwise, HoldRight, HoldLeft, TiltRight };

struct SteerCase {
    const char* name;
    int layout;
    Act act;
    float steer; // what the controls report while it lasts
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class Steering : public BusTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, FollowsTheLayoutInUseAndLetsGo) {
    const SteerCase& c = GetParam();
    Controls& controls = makeControls(c.layout);
    frames(1);
    auto& mc = *controls.controls;
    switch (c.act) {
    case Act::TurnWheelClockwise:
    case Act::TurnWheelAnticlockwise: {
        // From the top of the rim a quarter round, through the bottom of the wheel and beyond:
        // the wheel follows the finger wherever it goes, up to its stop.
        const float side = c.act == Act::TurnWheelClockwise ? 1 : -1;
        e.input().touch(4, TouchPhase::Began, touchPoint(*controls.wheel, {0, 80}));
        frames(1);
        e.input().touch(4, TouchPhase::Moved, touchPoint(*controls.wheel, {side * 80, 0}));
        frames(1);
        EXPECT_NEAR(mc.steerInput, side * 0.5f, 0.01f) << "a quarter of the way round";
        e.input().touch(4, TouchPhase::Moved, touchPoint(*controls.wheel, {0, -80}));
        frames(1);
        e.input().touch(4, TouchPhase::Moved, touchPoint(*controls.wheel, {-side * 300, -30}));
        frames(1);
        break;
    }
    case Act::HoldRight:
    case Act::HoldLeft:
        e.input().mouseMove(touchPoint(c.act == Act::HoldRight ? *controls.right : *controls.left));
        e.input().mouseButton(0, true);
        frames(1);
        break;
    case Act::TiltRight:
        e.input().setAcceleration({0.25f, -0.95f, 0});
        frames(1);
        break;
    }
    EXPECT_NEAR(mc.steerInput, c.steer, 0.01f);

    // Let go: the input ends, and a turned wheel springs back to the middle.
    e.input().touch(4, TouchPhase::Ended, touchPoint(*controls.wheel));
    e.input().mouseButton(0, false);
    e.input().setAcceleration({0, -1, 0});
    seconds(1);
    EXPECT_EQ(mc.steerInput, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Steering,
    ::testing::Values(SteerCase{"WheelClockwise", 2, Act::TurnWheelClockwise, 1},
                      SteerCase{"WheelAnticlockwise", 2, Act::TurnWheelAnticlockwise, -1},
                      SteerCase{"RightButton", 1, Act::HoldRight, 1},
                      SteerCase{"LeftButton", 1, Act::HoldLeft, -1},
                      SteerCase{"Tilt", 3, Act::TiltRight, 0.5f},
                      // Where the layout hides them, the buttons and tilt do not steer.
                      SteerCase{"ButtonsHiddenByWheel", 2, Act::HoldRight, 0},
                      SteerCase{"TiltOffWithTheWheel", 2, Act::TiltRight, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusTest, TheWheelsMarkGoesRoundTheRimAsItTurns) {
    Controls& controls = makeControls(2);
    frames(1);
    const engine::Rect wheel = controls.wheel->getComponent<engine::UIRect>()->screenRect();
    auto mark = [&] {
        return controls.controls->steeringWheelMark->getComponent<engine::UIRect>()
            ->screenRect()
            .center();
    };
    EXPECT_LT(mark().y, wheel.center().y - 50) << "at the top while straight";
    e.input().touch(1, TouchPhase::Began, touchPoint(*controls.wheel, {0, 80}));
    frames(1);
    e.input().touch(1, TouchPhase::Moved, touchPoint(*controls.wheel, {80, 0}));
    frames(1);
    EXPECT_GT(mark().x, wheel.center().x + 50) << "on the right after a quarter turn";
    EXPECT_NEAR(mark().y, wheel.center().y, 1);
}

// Both pedals at once, one under a finger and one under the mouse, while a third pointer
// steers; each lets go on its own.
TEST_F(BusTest, ThePedalsAnswerEveryFingerAndTheMouse) {
    Controls& controls = makeControls(2);
    frames(1);
    auto& mc = *controls.controls;
    e.input().touch(1, TouchPhase::Began, touchPoint(*controls.gas));
    e.input().mouseMove(touchPoint(*controls.brake));
    e.input().mouseButton(0, true);
    e.input().touch(2, TouchPhase::Began, touchPoint(*controls.wheel, {0, 80}));
    frames(2);
    EXPECT_EQ(mc.throttleInput, 1);
    EXPECT_EQ(mc.brakeInput, 1);

    // A finger that slides off its pedal lets it go.
    e.input().touch(1, TouchPhase::Moved, touchPoint(*controls.gas, {0, 200}));
    frames(1);
    EXPECT_EQ(mc.throttleInput, 0);
    EXPECT_EQ(mc.brakeInput, 1);
    e.input().mouseButton(0, false);
    frames(1);
    EXPECT_EQ(mc.brakeInput, 0);
}

// The controls leave the rest of the screen to the HUD: a click on one of its buttons reaches
// it and presses no control, and a panel shown in front of the pedals keeps fingers off them.
TEST_F(BusTest, TheHudKeepsItsButtonsAndItsPanelsCoverTheControls) {
    Controls& controls = makeControls(2);
    frames(1);
    auto& mc = *controls.controls;
    e.input().touch(1, TouchPhase::Began, touchPoint(*controls.gas));
    frames(1);
    ASSERT_EQ(mc.throttleInput, 1);
    // With a finger on the gas, the mouse clicks the HUD's button.
    e.input().mouseMove(touchPoint(*controls.hudButton));
    e.input().mouseButton(0, true);
    frames(1);
    e.input().mouseButton(0, false);
    frames(1);
    EXPECT_EQ(controls.hudClicks, 1);
    EXPECT_EQ(mc.steerInput, 0);
    EXPECT_EQ(mc.brakeInput, 0);
    EXPECT_EQ(mc.throttleInput, 1);

    // The pause panel opens over everything: the finger on the gas no longer drives.
    Object& canvas = controls.hudButton->transform().parent()->gameObject();
    Object& panel = element(canvas, "pausePanel", Vec2(0.5f), Vec2(0));
    panel.getComponent<engine::UIRect>()->fill();
    frames(1);
    EXPECT_EQ(mc.throttleInput, 0);
    panel.setActive(false);
    frames(1);
    EXPECT_EQ(mc.throttleInput, 1);
}

} // namespace

} // namespace mobile_controls_test
