// The car: its set-up of four tuned wheel colliders, the engine and gearbox step by step, the
// shift delays, reverse and braking, a car held by its checkForActive object, the engine sound,
// and a visible wheel the scene forgot.

#include "CarFixture.h"

#include <algorithm>

namespace gametest::car_model_test {
namespace {

// The wheels are built when the scene starts, so nothing can be checked before the first step.
// Indices run front right, front left, back right, back left throughout these tests, which is why
// `i < 2` means the front axle.
TEST_F(CarTest, SetUpPutsATunedColliderUnderEachVisibleWheel) {
    makeStage();
    steps(1);
    ASSERT_EQ(car->Wheels().size(), 4u);
    EXPECT_EQ(wheelColliderObjects(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& w = car->Wheels()[i];
        EXPECT_EQ(w.transform.get(), models[i]);
        // The collider's object hangs on the car body itself, beside the visible wheel and not
        // below it, so moving or spinning the model does not carry the collider along.
        EXPECT_EQ(&w.go->transform().parent()->gameObject(), body);
        EXPECT_NEAR(w.startPos.x, models[i]->transform().localPosition().x, 1e-5f);
        EXPECT_NEAR(w.startPos.z, models[i]->transform().localPosition().z, 1e-5f);
        EXPECT_EQ(w.maxSteer, i < 2 ? 30.0f : 0.0f) << i;
        EXPECT_EQ(w.motor, i < 2) << "front drive by default, wheel " << i;
        const engine::WheelCollider& c = collider(i);
        EXPECT_FLOAT_EQ(c.suspensionDistance, 0.1f);
        EXPECT_FLOAT_EQ(c.suspensionSpring.spring, 30000);
        EXPECT_FLOAT_EQ(c.suspensionSpring.damper, 2);
        EXPECT_FLOAT_EQ(c.radius, 0.4f);
        EXPECT_FLOAT_EQ(c.mass, 300);
        EXPECT_FLOAT_EQ(c.forwardFriction.extremumSlip, 2);
        EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteSlip, 20);
        EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteValue, 5000);
        EXPECT_FLOAT_EQ(c.forwardFriction.stiffness, 0.1f);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteSlip, 2);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteValue, 7500);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.stiffness, 0.1f);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.extremumValue, 9000000) << "nine million, not 9000";
    }
    // The stage puts the box's centre 0.45 above the body's origin and sets a shift of -0.45, so
    // the centre of mass ends level with the origin.
    EXPECT_NEAR(rb->centerOfMass().y, 0.45f - 0.45f, 1e-5f) << "the box's centre, shifted";
    EXPECT_EQ(logCount("No audio source"), 0);
}

TEST_F(CarTest, ATractorHasItsAxlesRadiiAndKeepsTheCollidersSidewaysGrip) {
    makeStage();
    // Read from a freshly made collider, so the test follows the engine's default instead of
    // repeating its number.
    const float ownExtremum = engine::WheelCollider().sidewaysFriction.extremumValue;
    car->isTractor = true;
    car->FrontWheelRadius = 0.6f;
    car->BackWheelRadius = 0.9f;
    car->wheelDrive = game::JWheelDrive::All;
    steps(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(collider(i).radius, i < 2 ? 0.6f : 0.9f) << i;
        EXPECT_FLOAT_EQ(collider(i).sidewaysFriction.extremumValue, ownExtremum) << i;
        EXPECT_TRUE(car->Wheels()[i].motor) << "all-wheel drive, wheel " << i;
    }
}

// One case of the test below: the index of the wheel field that is cleared before the scene
// starts.
struct MissingWheel {
    int missing; // 0 front right ... 3 back left
};
class CarMissingWheel : public CarTest, public ::testing::WithParamInterface<MissingWheel> {};

TEST_P(CarMissingWheel, StopsTheSetUpAtThatWheel) {
    // The stage has no sound on purpose: a set-up that ran on past the missing wheel would log the
    // missing audio source, and the check near the end would catch it.
    makeStage({.ground = true, .sound = false});
    const int missing = GetParam().missing;
    // Same order as the set-up takes the wheels, so the index of the cleared field is also the
    // number of colliders made before it: clearing field 2, the back right, leaves two.
    engine::Ref<engine::Object>* fields[4] = {&car->wheelFR, &car->wheelFL, &car->wheelBR,
                                              &car->wheelBL};
    *fields[missing] = nullptr;
    // Taken before the first step, since the set-up that would shift the centre runs only once the
    // scene starts.
    const engine::Vec3 centre = rb->centerOfMass();
    car->speed = 1;
    // Three steps with the throttle open, so a set-up tried again each step would log its error
    // more than once, and a car that drove anyway would log its input.
    steps(3);
    EXPECT_EQ(logCount("wheel not connected to script!"), 1);
    const auto& lines = e.log().lines();
    auto error = std::find_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.text == "wheel not connected to script!";
    });
    // Has to stop the test on failure, because the next line dereferences the iterator.
    ASSERT_NE(error, lines.end());
    EXPECT_EQ(error->level, engine::LogLevel::Error);
    // The wheels before it exist, untuned; nothing after it happens.
    EXPECT_EQ(wheelColliderObjects(), missing);
    for (engine::WheelCollider* c : body->getComponentsInChildren<engine::WheelCollider>())
        EXPECT_FLOAT_EQ(c->radius, engine::WheelCollider().radius);
    EXPECT_NEAR(glm::length(rb->centerOfMass() - centre), 0, 1e-6f) << "no centre shift";
    EXPECT_EQ(logCount("No audio source"), 0) << "no sound lookup";
    EXPECT_EQ(logCount("acce"), 0) << "a car left half built does not drive";
}

INSTANTIATE_TEST_SUITE_P(EachWheel, CarMissingWheel,
                         ::testing::Values(MissingWheel{0}, MissingWheel{1}, MissingWheel{2},
                                           MissingWheel{3}));

// Both values move a tenth of the way to their target each step. Torque adds 100 * 9 * 0.6 * 0.1 =
// 54 to nine tenths of the last value: 54, then 48.6 + 54 = 102.6, then 92.34 + 54 = 146.34. The
// wanted speed does the same with 5500 * 0.1 = 550: 550, 1045, 1490.5.
TEST_F(CarTest, FullThrottleInFirstGearBuildsTorqueAndWantedEngineSpeed) {
    makeStage();
    car->speed = 1;
    const float torques[3] = {54, 102.6f, 146.34f};
    const float wanted[3] = {550, 1045, 1490.5f};
    for (int s = 0; s < 3; ++s) {
        steps(1);
        EXPECT_EQ(car->CurrentGear(), 1);
        EXPECT_NEAR(car->WantedRPM(), wanted[s], 1e-2f) << "step " << s + 1;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(collider(i).motorTorque, i < 2 ? torques[s] : 0, 1e-2f)
                << "step " << s + 1 << " wheel " << i;
            EXPECT_EQ(collider(i).brakeTorque, 0);
        }
    }
    EXPECT_EQ(logCount("acce1"), 3) << "one line a physics step";
}

TEST_F(CarTest, TheEngineSpeedStopsAt5500WithTheLastEfficiencyAndThePitchStaysInRange) {
    // Lifted off the ground, the front wheels spin up freely in first gear.
    makeStage({.ground = false, .sound = true, .gravity = false});
    // With the automatic gearbox off the car stays in first gear, so the engine can run up to its
    // limit instead of shifting up.
    car->automatic = false;
    car->speed = 1;
    float highest = 0, lowestPitch = 100, highestPitch = 0;
    // Leaves as soon as the limit is reached; 1500 steps, 30 seconds, only bound the wait. The
    // exact comparison works because the speed is cut off at 5500 and does not merely approach it.
    for (int s = 0; s < 1500 && car->MotorRPM() < 5500; ++s) {
        steps(1);
        highest = std::max(highest, car->MotorRPM());
        lowestPitch = std::min(lowestPitch, sound->pitch);
        highestPitch = std::max(highestPitch, sound->pitch);
    }
    ASSERT_EQ(car->MotorRPM(), 5500);
    // A few steps more at the limit, to show that the speed does not overshoot once it has
    // arrived.
    steps(5);
    highest = std::max(highest, car->MotorRPM());
    EXPECT_EQ(highest, 5500);
    // Above 5250 rpm the efficiency is 0.05: the torque grows by 100 * 9 * 0.05 * 0.1 a step.
    const float before = collider(0).motorTorque;
    steps(1);
    // The sum below holds only while the engine is still in the top band of the efficiency table,
    // so that is checked first.
    ASSERT_EQ(car->MotorRPM(), 5500);
    // Taking away the nine tenths carried over from the last step leaves just the newly added
    // part, 100 * 9 * 0.05 * 0.1 = 4.5.
    EXPECT_NEAR(collider(0).motorTorque - 0.9f * before, 4.5f, 1e-3f);
    EXPECT_GE(lowestPitch, 1.0f);
    EXPECT_FLOAT_EQ(highestPitch, 7.25f) << "1 + 2.5 * (5500 - 500) / (2500 - 500)";
    EXPECT_FLOAT_EQ(sound->pitch, 7.25f);
}

TEST_F(CarTest, TheVisibleWheelsSpinAndHangFullyOutWithoutGround) {
    makeStage({.ground = false, .sound = true, .gravity = false});
    car->automatic = false;
    car->speed = 1;
    stepSeconds(2);
    for (int i = 0; i < 4; ++i) {
        const auto& w = car->Wheels()[i];
        // With nothing under the tyre the suspension is at full length, so the model sits its
        // whole 0.1 travel below where it started.
        EXPECT_NEAR(models[i]->transform().localPosition().y, w.startPos.y - 0.1f, 1e-5f) << i;
        EXPECT_GE(w.rotation, 0);
        EXPECT_LT(w.rotation, 360);
    }
    EXPECT_GT(collider(0).rpm(), 10) << "the driven wheel spins";
    // Wheels spinning in the air add nothing to the distance, although the engine has been driving
    // them for two seconds.
    EXPECT_EQ(car->TotalDistance(), 0);
}

TEST_F(CarTest, OnTheGroundTheVisibleWheelsSitOnTheTyres) {
    makeStage();
    stepSeconds(1.5f);
    // The hit is only meaningful when the wheel touches the ground, hence the assertion before it
    // is used. The height is measured along the body's own up axis, so a slight lean of the car
    // does not count against it.
    for (int i = 0; i < 4; ++i) {
        engine::WheelHit hit;
        ASSERT_TRUE(collider(i).getGroundHit(hit)) << i;
        const float aboveGround =
            glm::dot(models[i]->transform().position() - hit.point, body->transform().up());
        EXPECT_NEAR(aboveGround, 0.4f, 0.02f) << "a radius above the ground, wheel " << i;
    }
}

TEST_F(CarTest, ShiftsWaitOneSecondAfterAnUpshiftAndATenthAfterADownshift) {
    makeStage();
    car->automatic = false;
    steps(1);
    // No step runs between reading the clock and shifting, so the delay can be compared with
    // exactly this time plus one second.
    const float t0 = engine::Time::timeSinceLevelLoad();
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_FLOAT_EQ(car->ShiftDelay(), t0 + 1);
    // 49 steps of 0.02 s, one short of the full second; the single step further down completes it.
    stepSeconds(0.98f);
    car->ShiftDown();
    // Both directions are tried: an accepted downshift would leave gear 1 and an accepted upshift
    // gear 3, so gear 2 means both were refused.
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 2) << "nothing before a second has passed";
    steps(1);
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 1);
    const float t1 = engine::Time::timeSinceLevelLoad();
    EXPECT_FLOAT_EQ(car->ShiftDelay(), t1 + 0.1f);
    // 0.08 s, one step short of the tenth.
    steps(4);
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 1) << "nothing before a tenth has passed";
    steps(1);
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 2);
}

TEST_F(CarTest, NoShiftBeyondTheLastGearOrBelowReverseAndTheDelayStays) {
    makeStage();
    car->automatic = false;
    steps(1);
    // The gear is set directly, which leaves the shift delay at 0, so only the end of the gear
    // range can refuse the shift.
    car->currentGear = 5;
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 5);
    EXPECT_EQ(car->ShiftDelay(), 0);
    car->currentGear = 0;
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(car->ShiftDelay(), 0);
}

TEST_F(CarTest, NegativeThrottleWithTheAutomaticGearboxShiftsIntoReverseAndDrivesBack) {
    makeStage();
    car->speed = -1;
    steps(1);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_FALSE(car->Braking());
    EXPECT_NEAR(car->WantedRPM(), 550, 1e-2f) << "the throttle is turned round in reverse";
    // Reverse has a ratio of -10 where first gear has 9, so the first step gives -60 and the
    // wheels are driven backwards.
    EXPECT_NEAR(collider(0).motorTorque, 100 * -10 * 0.6f * 0.1f, 1e-3f);
    stepSeconds(2);
    EXPECT_LT(glm::dot(rb->velocity(), body->transform().forward()), -0.5f) << "backwards";
}

// The automatic gearbox would answer negative throttle by going into reverse; with the shift delay
// still running it cannot, so the car brakes in first gear instead.
TEST_F(CarTest, NegativeThrottleWhileTheShiftIsRefusedBrakes) {
    makeStage();
    steps(1);
    car->ShiftUp();       // blocks any change for a second
    car->currentGear = 1; // as the gear button puts it back
    // One step of throttle lifts the wanted engine speed above zero, so the zero expected below
    // must come from the braking.
    car->speed = 1;
    steps(1);
    car->speed = -1;
    steps(1);
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_TRUE(car->Braking());
    EXPECT_EQ(car->WantedRPM(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(collider(i).brakeTorque, 2000) << i;
}

TEST_F(CarTest, NegativeThrottleWithoutTheAutomaticGearboxBrakesEveryStep) {
    makeStage();
    car->automatic = false;
    car->speed = -1;
    // Fifty steps are a full second. Wheel 3 is not driven, so its brake torque shows that the
    // brakes act on the back axle too.
    for (int s = 0; s < 50; ++s) {
        steps(1);
        ASSERT_EQ(car->currentGear, 1);
        ASSERT_TRUE(car->Braking()) << "step " << s;
        ASSERT_EQ(collider(3).brakeTorque, 2000);
    }
}

TEST_F(CarTest, AnInactiveCheckObjectHoldsTheCarBrakedWithStraightWheels) {
    makeStage();
    engine::Object& check = e.createObject("checkForActive");
    car->checkForActive = &check;
    steps(1);
    // The finger is never lifted, so the steering wheel stays turned and the straight wheels below
    // come from the hold alone.
    turnWheelQuarterRight();
    car->speed = 1;
    steps(1);
    ASSERT_GT(collider(0).steerAngle, 1) << "a turned wheel steers while the object is active";
    ASSERT_GT(collider(0).motorTorque, 0);

    check.setActive(false);
    // Counted before the held step, because the steps driven so far have already logged input
    // lines.
    const int acce = logCount("acce");
    steps(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(collider(i).brakeTorque, 2000) << i;
        EXPECT_EQ(collider(i).steerAngle, 0) << i;
    }
    EXPECT_TRUE(car->Braking());
    // The throttle step before left 550. Without throttle at most nine tenths of it remain, 495; a
    // step that still took the throttle would reach 1045.
    EXPECT_LT(car->WantedRPM(), 550 * 0.9f + 1) << "the throttle is ignored";
    EXPECT_EQ(logCount("acce"), acce) << "no input line while held";
}

TEST_F(CarTest, TheSteeringWheelTurnedClockwiseSteersRight) {
    makeStage();
    steps(1);
    turnWheelQuarterRight();
    steps(1);
    ASSERT_LT(steering->GetAngle(), 0);
    // A clockwise turn reads as a negative angle, so the sign is turned round and scaled by the
    // front wheels' maximum of 30: an angle of -0.5 would steer by 15.
    EXPECT_NEAR(collider(0).steerAngle, -steering->GetAngle() * 30, 1e-3f);
    EXPECT_NEAR(collider(1).steerAngle, -steering->GetAngle() * 30, 1e-3f);
    EXPECT_EQ(collider(2).steerAngle, 0);
    EXPECT_EQ(collider(3).steerAngle, 0);
}

TEST_F(CarTest, TheEngineSoundStopsThreeSecondsAfterTheEngineWoundDown) {
    makeStage({.ground = false, .sound = true, .gravity = false});
    car->automatic = false;
    car->speed = 1;
    steps(1);
    EXPECT_FALSE(sound->isPlaying()) << "silent until the engine passes 100 rpm";
    for (int s = 0; s < 500 && car->MotorRPM() <= 100; ++s)
        steps(1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(car->MotorRunning());
    stepSeconds(2);
    car->speed = 0;
    car->brakeButton = true;
    int wound = 0;
    // Runs until the engine has dropped to 100 rpm, the moment from which the three seconds are
    // counted; the step limit keeps a car that never winds down from hanging the test.
    while (car->MotorRPM() > 100 && wound < 1000) {
        steps(1);
        ++wound;
    }
    ASSERT_LT(wound, 1000);
    // 2.9 s and then 0.2 s more put the two checks on either side of the three-second timeout.
    stepSeconds(2.9f);
    EXPECT_TRUE(sound->isPlaying()) << "still within the timeout";
    stepSeconds(0.2f);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(CarTest, WithoutAnAudioSourceTheCarSaysSoAndDrivesSilently) {
    makeStage({.ground = true, .sound = false});
    car->speed = 1;
    stepSeconds(2);
    EXPECT_EQ(logCount("No audio source, add one to the car with looping engine noise (but can "
                       "be turned off"),
              1);
    // The running flag goes with the engine sound, not with the drive: without a source it stays
    // false even while the car moves.
    EXPECT_FALSE(car->MotorRunning());
    EXPECT_GT(car->CurrentSpeed(), 1) << "km/h";
}

// The whole drive on flat ground with a spring rate of 30000: away under full throttle, round
// a bend with the wheel turned, then the brake to a true stop.
TEST_F(CarTest, DrivesTurnsAndComesToRestUnderTheBrake) {
    makeStage();
    car->speed = 1;
    stepSeconds(4);
    const float away = car->CurrentSpeed();
    EXPECT_GT(away, 10);
    const engine::Vec3 heading = body->transform().forward();
    turnWheelQuarterRight();
    stepSeconds(2);
    const engine::Vec3 turned = body->transform().forward();
    // Forward is +z and right is +x, and z cross x points up, so a positive y means a right turn;
    // a left turn would make it negative.
    EXPECT_GT(glm::cross(heading, turned).y, 0.02f) << "turned right, about the up axis";
    car->speed = 0;
    car->brakeButton = true;
    // Stays -1 if the car never gets below 0.5 km/h within the 500 steps, which the assertion
    // after the loop catches.
    int stepsToRest = -1;
    for (int s = 0; s < 500; ++s) {
        steps(1);
        if (car->CurrentSpeed() < 0.5f) {
            stepsToRest = s;
            break;
        }
    }
    ASSERT_GE(stepsToRest, 0) << "stops within ten seconds";
    float most = 0;
    // Another three seconds with the brake held: the highest speed is kept, so a single twitch of
    // a car that should stand still fails the test.
    for (int s = 0; s < 150; ++s) {
        steps(1);
        most = std::max(most, car->CurrentSpeed());
    }
    EXPECT_LT(most, 0.5f) << "stays at rest, no jitter";
}

} // namespace
} // namespace gametest::car_model_test
