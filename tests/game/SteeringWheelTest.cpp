// The on-screen steering wheel under one finger: where it sits, turning it through more than a
// turn up to full lock, the inner circle, the spring back to the centre in game time, a finger
// that slides onto it, and the picture turned about its pivot.

#include "GameFixture.h"

#include <engine/gui/GuiSystem.h>
#include <game/car/Direction1.h>

#include <cmath>

namespace gametest::steering_wheel_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class SteeringWheel : public GameTest {
protected:
    SteeringWheel() {
        e.input().setScreenSize(1280, 720);
        e.createScene("wheel");
        wheel = &e.createObject("direksiyon").addComponent<game::Direction1>();
        wheel->wheelTexture = std::make_shared<engine::Texture>();
        frames(1);
    }
    // A point on a circle of `radius` about the wheel's centre, `degrees` clockwise from the top.
    Vec2 around(float degrees, float radius = 100) const {
        const float a = degrees * engine::math::kDeg2Rad;
        return wheel->WheelCenter() + radius * Vec2(std::sin(a), std::cos(a));
    }
    void finger(TouchPhase phase, Vec2 at, int id = 3) {
        e.input().touch(id, phase, at);
        frames(1);
    }
    // Grabs the wheel just right of the top and turns it clockwise by `degrees`, a degree a
    // frame. The direction angle is unsigned, so a move across the vertical through the centre
    // turns nothing: each crossing costs that move's degree.
    void turnClockwise(int degrees) {
        finger(TouchPhase::Began, around(0.5f));
        for (int a = 1; a <= degrees; ++a)
            finger(TouchPhase::Moved, around(static_cast<float>(a) + 0.5f));
    }
    game::Direction1* wheel = nullptr;
};

TEST_F(SteeringWheel, SitsInTheBottomLeftCornerAFifthOfTheScreenWide) {
    EXPECT_FLOAT_EQ(wheel->wheelSize, 256);
    const engine::Rect r = wheel->WheelPosition();
    EXPECT_FLOAT_EQ(r.x, 25);
    EXPECT_FLOAT_EQ(r.y, 720 - 256 - 25);
    EXPECT_FLOAT_EQ(wheel->WheelCenter().x, 25 + 128);
    EXPECT_FLOAT_EQ(wheel->WheelCenter().y, 25 + 128) << "touch pixels, from the bottom";
}

TEST_F(SteeringWheel, TurnsThroughMoreThanATurnToFullLockAndBackAtOnce) {
    turnClockwise(360);
    EXPECT_NEAR(wheel->WheelAngle(), -358, 1e-2f) << "a full turn in one grip, less two crossings";
    for (int a = 361; a <= 600; ++a)
        finger(TouchPhase::Moved, around(static_cast<float>(a) + 0.5f));
    EXPECT_FLOAT_EQ(wheel->WheelAngle(), -500) << "saturated";
    EXPECT_FLOAT_EQ(wheel->GetAngle(), -1);
    finger(TouchPhase::Moved, around(570.5f));
    EXPECT_NEAR(wheel->WheelAngle(), -470, 1e-2f) << "turning back acts at once";
}

TEST_F(SteeringWheel, ReleasedFromFullLockItIsBackAtTheCentreAfterTwoAndAHalfSeconds) {
    turnClockwise(540);
    ASSERT_FLOAT_EQ(wheel->WheelAngle(), -500);
    finger(TouchPhase::Ended, around(540.5f));
    EXPECT_FALSE(wheel->WheelBeingHeld());
    EXPECT_FLOAT_EQ(wheel->WheelAngle(), -500) << "the lift's frame still follows the finger";
    frames(159); // 200 degrees a second, frames of 1/64 s
    EXPECT_NEAR(wheel->WheelAngle(), -200.0f / 64, 1e-3f);
    frames(1);
    EXPECT_EQ(wheel->WheelAngle(), 0);
}

TEST_F(SteeringWheel, WithTheGameFrozenItStaysTurnedButCanStillBeTurned) {
    turnClockwise(90);
    finger(TouchPhase::Ended, around(90.5f));
    engine::Time::setTimeScale(0);
    frames(64);
    EXPECT_NEAR(wheel->WheelAngle(), -90, 1e-2f);
    turnClockwise(60);
    EXPECT_NEAR(wheel->WheelAngle(), -150, 1e-2f);
}

TEST_F(SteeringWheel, WithinTheInnerCircleTheFingerTurnsNothingYetLeavesWithoutAJump) {
    finger(TouchPhase::Began, around(0.5f));
    const Vec2 inner = wheel->WheelCenter() + Vec2(10, 10); // 14 pixels out, 45 degrees
    finger(TouchPhase::Moved, inner);
    EXPECT_EQ(wheel->WheelAngle(), 0);
    finger(TouchPhase::Moved, around(90));
    EXPECT_NEAR(wheel->WheelAngle(), -45, 1e-2f) << "from the direction seen inside, not the top";
}

TEST_F(SteeringWheel, ATouchSlidingOntoTheWheelDoesNotGrabIt) {
    finger(TouchPhase::Began, around(0, 400));
    finger(TouchPhase::Moved, around(0));
    finger(TouchPhase::Moved, around(90));
    EXPECT_FALSE(wheel->WheelBeingHeld());
    EXPECT_EQ(wheel->WheelAngle(), 0);
}

TEST_F(SteeringWheel, ThePictureTurnsWithTheWheelAboutItsCentre) {
    turnClockwise(90);
    const auto& cmds = e.system<engine::GuiSystem>()->commands();
    const engine::GuiCommand* drawn = nullptr;
    for (const auto& c : cmds)
        if (c.kind == engine::GuiCommandKind::Texture) drawn = &c;
    ASSERT_NE(drawn, nullptr);
    const engine::Rect r = wheel->WheelPosition();
    const Vec2 centre = r.center();
    auto at = [&](Vec2 p) { return Vec2(drawn->matrix * engine::Vec4(p, 0, 1)); };
    EXPECT_NEAR(glm::distance(at(centre), centre), 0, 1e-3f) << "the pivot stays";
    // A quarter turn clockwise on screen: the picture's top middle now points right.
    const Vec2 top = at({centre.x, r.y});
    EXPECT_NEAR(top.x, centre.x + r.height / 2, 1e-2f);
    EXPECT_NEAR(top.y, centre.y, 1e-2f);
}

} // namespace
} // namespace gametest::steering_wheel_test
