// The car controller driving a bus on flat ground: throttle, brakes, standing still, steering
// both ways from every input, reversing and the control switch.

#include "BusFixture.h"

#include <cmath>
#include <string>

namespace car_controller_test {

using namespace bustest;
using engine::Key;
using engine::TouchPhase;
using vehicle::BehaviourPreset;

namespace {

// Degrees the bus has turned from heading +z, positive to the right.
float yaw(const Bus& bus) {
    const Vec3 f = bus.root->transform().forward();
    return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
}

enum class Brake { Space, DownUntilItStands, OnScreenPedal };

struct StopCase {
    const char* name;
    BehaviourPreset preset;
    Brake brake;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class Stopping : public BusTest, public ::testing::WithParamInterface<StopCase> {
protected:
    // What the player does with the brake: `on` while it slows, off once it stands.
    void brake(Brake how, bool on) {
        switch (how) {
        case Brake::Space:
            if (on) key(Key::Space, true); // and keeps it held
            break;
        case Brake::DownUntilItStands: // held on, it would reverse
            key(Key::Down, on);
            break;
        case Brake::OnScreenPedal:
            e.input().touch(1, on ? TouchPhase::Began : TouchPhase::Ended,
                            touchPoint(*controls.brake));
            break;
        }
    }
    Controls controls;
};

// Brakes at speed. From the first frame it crawls below 2 km/h (it stands) the bus must read
// below 0.5 km/h within 1.5 s, then hold still for 10 s: no frame whose speed rounds to
// anything but 0, no creeping away, no turning on the spot.
TEST_P(Stopping, FullThrottleReachesBusSpeedsThenItBrakesToATrueRest) {
    const StopCase& c = GetParam();
    vehicle::GlobalSettings::setBehaviourPreset(c.preset);
    Bus bus = makeBus();
    controls = makeControls(2);
    seconds(0.5);

    key(Key::Up, true);
    seconds(5);
    EXPECT_GT(bus.car->currentSpeed, 30);
    EXPECT_LT(bus.car->currentSpeed, 90);
    EXPECT_NEAR(bus.car->currentSpeed, bus.kmh(), 0.5f) << "the body's own speed, forwards";

    key(Key::Up, false);
    brake(c.brake, true);
    double t = 0;
    for (; bus.kmh() >= 2 && t < 20; t += kFrame)
        frames(1);
    ASSERT_LT(bus.kmh(), 2) << "never stopped";
    brake(c.brake, false);

    double standing = 0;
    for (; bus.kmh() >= 0.5f && standing < 1.5; standing += kFrame)
        frames(1);
    ASSERT_LT(bus.kmh(), 0.5f) << "still rolling 1.5 s after standing";
    const Vec3 parked = bus.position();
    const float heading = yaw(bus);
    float fastest = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        fastest = std::max(fastest, bus.kmh());
        ASSERT_EQ(engine::math::roundToInt(bus.car->currentSpeed), 0) << "frame " << i;
    }
    EXPECT_LT(fastest, 0.5f);
    EXPECT_LT(glm::distance(bus.position(), parked), 0.002f) << "creeping";
    EXPECT_NEAR(yaw(bus), heading, 0.05f) << "turning on the spot";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Stopping,
    ::testing::Values(StopCase{"Space", BehaviourPreset::Simulator, Brake::Space},
                      StopCase{"DownUntilItStands", BehaviourPreset::Simulator,
                               Brake::DownUntilItStands},
                      StopCase{"OnScreenPedal", BehaviourPreset::Simulator, Brake::OnScreenPedal},
                      StopCase{"ArcadePreset", BehaviourPreset::Arcade, Brake::Space},
                      StopCase{"DriftPreset", BehaviourPreset::Drift, Brake::Space}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Steer { Arrows, Wasd, OnScreenWheel, OnScreenButtons };

struct TurnCase {
    const char* name;
    Steer steer;
    bool right;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Turning : public BusTest, public ::testing::WithParamInterface<TurnCase> {};

// At a town speed, then the steering held one way for three seconds.
TEST_P(Turning, TheBusTurnsTheWayItIsSteered) {
    const TurnCase& c = GetParam();
    Bus bus = makeBus();
    Controls& controls = makeControls(c.steer == Steer::OnScreenButtons ? 1 : 2);
    seconds(0.5);
    // The on-screen cases drive on the gas pedal, with a finger of their own.
    const bool onScreen = c.steer == Steer::OnScreenWheel || c.steer == Steer::OnScreenButtons;
    if (onScreen)
        e.input().touch(2, TouchPhase::Began, touchPoint(*controls.gas));
    else
        key(Key::Up, true);
    seconds(3);
    ASSERT_GT(bus.car->currentSpeed, 15);

    switch (c.steer) {
    case Steer::Arrows:
        key(c.right ? Key::Right : Key::Left, true);
        break;
    case Steer::Wasd:
        key(c.right ? Key::D : Key::A, true);
        break;
    case Steer::OnScreenWheel:
        // Grab the rim at the top and turn it a quarter round.
        e.input().touch(1, TouchPhase::Began, touchPoint(*controls.wheel, {0, 80}));
        frames(1);
        e.input().touch(1, TouchPhase::Moved,
                        touchPoint(*controls.wheel, {c.right ? 80.f : -80.f, 0}));
        break;
    case Steer::OnScreenButtons:
        e.input().mouseMove(touchPoint(c.right ? *controls.right : *controls.left));
        e.input().mouseButton(0, true);
        break;
    }
    const float before = yaw(bus);
    seconds(3);
    const float turned = yaw(bus) - before;
    if (c.right)
        EXPECT_GT(turned, 20);
    else
        EXPECT_LT(turned, -20);
    EXPECT_GT(bus.root->transform().up().y, 0.95f) << "leaning over";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Turning,
    ::testing::Values(TurnCase{"ArrowRight", Steer::Arrows, true},
                      TurnCase{"ArrowLeft", Steer::Arrows, false}, TurnCase{"D", Steer::Wasd, true},
                      TurnCase{"A", Steer::Wasd, false},
                      TurnCase{"WheelClockwise", Steer::OnScreenWheel, true},
                      TurnCase{"WheelAnticlockwise", Steer::OnScreenWheel, false},
                      TurnCase{"RightButton", Steer::OnScreenButtons, true},
                      TurnCase{"LeftButton", Steer::OnScreenButtons, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A pick-up takes the control away while the player still holds the throttle and the
// steering: the bus straightens its wheels, stops and stands; given back, it drives again.
TEST_F(BusTest, WithoutControlItIgnoresTheThrottleAndComesToRest) {
    Bus bus = makeBus();
    seconds(0.5);
    key(Key::Up, true);
    key(Key::Right, true);
    seconds(3);
    ASSERT_GT(bus.car->currentSpeed, 15);

    bus.car->canControl = false;
    seconds(4);
    EXPECT_LT(bus.kmh(), 0.5f);
    EXPECT_EQ(bus.car->steerAngle, 0);
    const Vec3 parked = bus.position();
    seconds(5);
    EXPECT_LT(glm::distance(bus.position(), parked), 0.002f);
    EXPECT_EQ(engine::math::roundToInt(bus.car->currentSpeed), 0);

    bus.car->canControl = true;
    seconds(2);
    EXPECT_GT(bus.car->currentSpeed, 5);
}

// Held at a standstill, the brake key backs the bus up, slowly; the throttle then stops it
// before it drives forwards again.
TEST_F(BusTest, HoldingTheBrakeAtAStandstillReverses) {
    Bus bus = makeBus();
    seconds(0.5);
    key(Key::Down, true);
    seconds(6);
    EXPECT_LT(bus.car->currentSpeed, -5);
    EXPECT_GE(bus.car->currentSpeed, -16) << "a bus backs up at walking pace";
    EXPECT_LT(bus.position().z, -5);
    EXPECT_EQ(bus.car->gear, vehicle::Drivetrain::kReverse);

    key(Key::Down, false);
    key(Key::Up, true);
    float slowest = bus.car->currentSpeed;
    for (int i = 0; i < 5 * 60; ++i) {
        frames(1);
        slowest = std::min(slowest, bus.car->currentSpeed);
    }
    EXPECT_GE(slowest, -16) << "the throttle must not speed up the reversing bus";
    EXPECT_GT(bus.car->currentSpeed, 5);
    EXPECT_GE(bus.car->gear, 1);
}

} // namespace

} // namespace car_controller_test
