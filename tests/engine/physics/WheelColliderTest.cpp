// The wheel collider as the car model uses it: torque, brake and steering written and read
// back, a wheel speed that comes from the wheel's own spin, the ground contact, and a vehicle
// that stays stable with the car model's extreme tuning and stands truly still once braked.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace physics_test::wheel_collider_test {
namespace {

TEST(WheelCollider, ReadsBackItsInputsAndTouchesTheGroundBelowIt) {
    Engine e;
    Scene& s = e.createScene("garage");
    makeGround(s);
    Vehicle car = makeVehicle(s, {0, 0.7f, 0}, true);
    WheelCollider& front = *car.wheels[0];
    EXPECT_EQ(front.attachedRigidbody(), car.rb);
    EXPECT_EQ(car.rb->wheels().size(), 4u);
    e.run(1.0);

    front.motorTorque = 120;
    front.steerAngle = 12.5f;
    EXPECT_EQ(front.motorTorque, 120);
    EXPECT_EQ(front.steerAngle, 12.5f);
    front.motorTorque = 0;
    front.steerAngle = 0;

    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        const Vec3 mount = w->transform().position();
        EXPECT_NEAR(hit.point.y, 0, 1e-3f) << "on the ground's surface";
        EXPECT_LT(hit.point.y, mount.y - w->radius);
        EXPECT_NEAR(hit.point.x, mount.x, 0.02f);
        EXPECT_NEAR(hit.point.z, mount.z, 0.02f);
        EXPECT_EQ(hit.collider, s.objects().front()->getComponent<BoxCollider>());
        EXPECT_GT(hit.force, 0.2f * car.rb->mass * 9.81f);
        EXPECT_LT(hit.force, 0.3f * car.rb->mass * 9.81f);
        // Drawn on the ground.
        Vec3 pos;
        Quat rot;
        w->getWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, w->radius, 0.01f);
    }
    // The spring holds the body near its rest point whatever the damper says.
    const float rest =
        car.wheels[0]->radius +
        car.wheels[0]->suspensionDistance * (1 - car.wheels[0]->suspensionSpring.targetPosition);
    EXPECT_NEAR(car.body->transform().position().y, rest, 0.02f);

    // Lifted off the ground, no wheel has contact.
    car.rb->placeAt({0, 20, 0}, math::identity());
    e.step(0.02);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->getGroundHit(hit));
    }
}

TEST(WheelCollider, SpinsUpUnderMotorTorqueAndDownUnderTheBrake) {
    Engine e;
    Scene& s = e.createScene("stand");
    // Held up in the air, the wheel can only turn by its own torque: the speed it reads comes
    // from its spin, not from any ground speed.
    Object& rig = s.createObject("rig");
    rig.transform().setPosition({0, 10, 0});
    auto& rb = rig.addComponent<Rigidbody>();
    rb.mass = 500;
    rb.useGravity = false;
    rig.addComponent<BoxCollider>();
    Object& hub = s.createObject("WheelCollider", &rig);
    auto& wheel = hub.addComponent<WheelCollider>();
    e.step(0.02);

    wheel.motorTorque = 50;
    float last = wheel.rpm();
    for (int i = 0; i < 10; ++i) {
        e.step(0.02);
        EXPECT_GT(wheel.rpm(), last);
        last = wheel.rpm();
    }
    // 50 N m on a 20 kg, 0.5 m wheel (inertia 2.5) for 0.2 s: about 4 rad/s, less its rolling
    // resistance.
    EXPECT_NEAR(wheel.rpm(), 4.0f * 60 / (2 * math::kPi), 3);
    EXPECT_LT(glm::length(rb.velocity()), 1e-4f);

    wheel.motorTorque = 0;
    wheel.brakeTorque = 20;
    for (int i = 0; i < 5; ++i) {
        e.step(0.02);
        EXPECT_LT(wheel.rpm(), last);
        last = wheel.rpm();
    }
    e.run(1.0);
    EXPECT_EQ(wheel.rpm(), 0) << "the brake stops the wheel and does not turn it back";

    // On the ground the driven wheel rolls the vehicle along.
    makeGround(s);
    Vehicle car = makeVehicle(s, {10, 0.7f, 0}, true);
    e.run(0.5);
    car.drive(400, 0, 0);
    e.run(1.0);
    // The heavy wheels take their share of the torque: about 1.1 m/s after a second.
    EXPECT_GT(car.wheels[0]->rpm(), 20);
    EXPECT_GT(car.rb->velocity().z, 1);
    car.drive(0, 2000, 0);
    e.run(2.0);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0, 1);
}

TEST(WheelCollider, PositiveSteerTurnsRight) {
    Engine e;
    Scene& s = e.createScene("yard");
    makeGround(s);
    Vehicle car = makeVehicle(s, {0, 0.7f, 0}, false);
    e.run(0.5);
    car.drive(600, 0, 20);
    e.run(3.0);
    EXPECT_GT(car.body->transform().position().x, 1) << "+z turns towards +x";
    const float yaw = car.body->transform().eulerAngles().y;
    EXPECT_GT(yaw, 10);
    EXPECT_LT(yaw, 180);
}

struct Tuning {
    const char* name;
    bool carModel;
    float motorTorque;
    bool allWheels;
    float mass;
    float spring; // 0: the tuning's own
};

class VehicleStability : public ::testing::TestWithParam<Tuning> {};

// Full torque, full lock one way and the other, then the brakes: the vehicle may slide, but its
// speed never exceeds what its motors could give, it stays on its wheels, and once braked it
// stands still without creeping.
TEST_P(VehicleStability, StaysUprightUnderFullInputsAndComesToATrueRest) {
    const Tuning& c = GetParam();
    Engine e;
    Scene& s = e.createScene("track");
    makeGround(s, 0, 2000);
    // Spawned standing on its wheels at their rest point (radius plus half the travel), as a
    // spawner puts a vehicle down: the wheels push from the very first step.
    const float rest = c.carModel ? 0.4f + 0.05f : 0.5f + 0.15f;
    Vehicle car = makeVehicle(s, {0, rest, 0}, c.carModel, c.mass);
    if (c.spring > 0)
        for (WheelCollider* w : car.wheels) {
            w->suspensionSpring.spring = c.spring;
            w->suspensionSpring.damper = c.spring / 8;
        }
    for (WheelCollider* w : car.wheels)
        w->brakeTorque = 0;
    e.run(1.0);

    const float driven = c.allWheels ? 4 : 2;
    const float maxAcceleration = driven * c.motorTorque / car.wheels[0]->radius / car.rb->mass;
    double driving = 0;
    auto check = [&] {
        const Vec3 v = car.rb->velocity();
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        ASSERT_LT(glm::length(v), maxAcceleration * driving + 1) << "faster than its motors";
        ASSERT_LT(glm::length(car.rb->angularVelocity()), 5) << "spinning wildly";
        ASSERT_GT(car.body->transform().up().y, 0.7f) << "tipping over";
    };
    const struct {
        float seconds, motor, brake, steer;
    } phases[] = {
        {3, c.motorTorque, 0, 0},
        {2, c.motorTorque, 0, 30},
        {2, c.motorTorque, 0, -30},
        {1, c.motorTorque, 0, 30},
    };
    for (const auto& phase : phases) {
        car.drive(phase.motor, phase.brake, phase.steer, c.allWheels);
        for (int i = 0; i < static_cast<int>(phase.seconds * 60); ++i) {
            e.step(1.0 / 60);
            driving += 1.0 / 60;
            check();
        }
    }
    ASSERT_GT(kmh(*car.rb), 10) << "it did drive";

    // Brakes on, wheels straight: it slows down, and from the moment it crawls below 2 km/h it
    // takes at most 1.5 s to read below 0.5 km/h, then stays there. The car model keeps its
    // first-gear drive torque (about 540 N m) on the driven wheels while it brakes.
    car.drive(c.carModel ? 540 : 0, 2000, 0, c.allWheels);
    double t = 0, crawling = -1, still = -1;
    for (; t < 30 && still < 0; t += 1.0 / 60) {
        e.step(1.0 / 60);
        check();
        if (crawling < 0 && kmh(*car.rb) < 2) crawling = t;
        if (crawling >= 0 && kmh(*car.rb) < 0.5f) still = t;
    }
    ASSERT_GE(crawling, 0) << "never slowed down";
    ASSERT_GE(still, 0) << "never came to rest";
    EXPECT_LE(still - crawling, 1.5);

    // The body may still rock on its springs for a moment; then nothing moves at all.
    float fastest = 0;
    Vec3 parked{0};
    for (int i = 0; i < 600; ++i) {
        e.step(1.0 / 60);
        fastest = std::max(fastest, kmh(*car.rb));
        if (i == 60) parked = car.body->transform().position();
    }
    EXPECT_LT(fastest, 0.5f);
    EXPECT_LT(glm::distance(car.body->transform().position(), parked), 0.002f) << "creeping";
    for (WheelCollider* w : car.wheels)
        EXPECT_TRUE(w->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Tunings, VehicleStability,
                         ::testing::Values(Tuning{"CarModel", true, 900, false, 1200, 0},
                                           Tuning{"CarModelAllWheels", true, 900, true, 1200, 0},
                                           Tuning{"Defaults", false, 900, false, 1200, 0},
                                           // Bus-heavy, on bus-stiff springs.
                                           Tuning{"Heavy", false, 9000, false, 12000, 300000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace physics_test::wheel_collider_test
