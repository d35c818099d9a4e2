// The wheels of several vehicles are worked out together, a few vehicles at a time: a vehicle
// must drive exactly as it does alone, to the last bit, whoever shares its substeps (vehicles
// with more or fewer wheels, braked, airborne, or standing on another vehicle).

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

// The car under test, driven through a turn and a hard stop on the scene's ground.
struct Drive {
    Vehicle car;
    void at(int step) {
        if (step < 100)
            car.drive(900, 0, 15);
        else if (step < 150)
            car.drive(0, 4000, -10);
        else
            car.drive(300, 0, 0, true);
    }
};

// Six wheels: two more on the back of a vehicle.
void addAxle(Scene& s, Vehicle& v) {
    for (float x : {0.8f, -0.8f}) {
        Object& w = s.createObject("WheelCollider", v.body);
        w.transform().setLocalPosition({x, 0, -2.0f});
        v.wheels.push_back(&w.addComponent<WheelCollider>());
    }
}

struct Trace {
    Vec3 position, velocity, angular;
    Quat rotation;
    std::vector<float> rpm, slip;
};

Trace trace(const Vehicle& v) {
    Trace t{v.body->transform().position(),
            v.rb->velocity(),
            v.rb->angularVelocity(),
            v.body->transform().rotation(),
            {},
            {}};
    for (WheelCollider* w : v.wheels) {
        t.rpm.push_back(w->rpm());
        WheelHit hit;
        t.slip.push_back(w->getGroundHit(hit) ? hit.sidewaysSlip : -1);
    }
    return t;
}

// Runs the car alone, or after `company` other vehicles were put in the scene, for 250 steps.
Trace run(int company) {
    Engine e;
    Scene& s = e.createScene("road");
    makeGround(s, 0, 400);
    std::vector<Vehicle> others;
    for (int i = 0; i < company; ++i) {
        const float x = -60.0f + 25.0f * static_cast<float>(i);
        Vehicle v = makeVehicle(s, {x, i == 2 ? 6.0f : 0.7f, 40}, i % 2 == 0);
        if (i == 1) addAxle(s, v);                        // more wheels than the car
        if (i == 3) makeVehicle(s, {x, 2.5f, 40}, false); // comes down on another's roof
        others.push_back(v);
    }
    Drive d{makeVehicle(s, {0, 0.7f, 0}, true)};
    for (int step = 0; step < 250; ++step) {
        d.at(step);
        for (size_t i = 0; i < others.size(); ++i)
            others[i].drive(i == 0 ? 0 : 500, i == 0 ? 3000 : 0, 5);
        e.step(0.02);
    }
    return trace(d.car);
}

TEST(WheelCompany, AVehicleDrivesExactlyAsAloneWhoeverSharesItsSubsteps) {
    const Trace alone = run(0);
    ASSERT_GT(alone.position.z, 5) << "the car drove off";
    for (int company : {1, 3, 4, 6}) {
        SCOPED_TRACE(testing::Message() << company << " other vehicles");
        const Trace shared = run(company);
        EXPECT_EQ(shared.position, alone.position);
        EXPECT_EQ(shared.rotation, alone.rotation);
        EXPECT_EQ(shared.velocity, alone.velocity);
        EXPECT_EQ(shared.angular, alone.angular);
        EXPECT_EQ(shared.rpm, alone.rpm);
        EXPECT_EQ(shared.slip, alone.slip);
    }
}

} // namespace
} // namespace physics_test
