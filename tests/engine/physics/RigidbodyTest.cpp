// Rigid bodies as the game drives them: forces in their four modes, velocities read and
// written, kinematic bodies moved by code, placing a body at rest (the runner's move), and a
// body kept across scene loads.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <vector>

namespace physics_test::rigidbody_test {
namespace {

// Checks how a body answers pushes, direct velocity writes and moves made through its transform.
// Each test builds its own engine and scene, sets the body up, steps time forward and then reads
// the pose and velocity back. Writes to a body or transform are judged only after a later step,
// except the zeroed speeds right after placeAt. The force cases feed one parameterized test, which
// applies the same vector under each mode.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float speedAfterOneStep; // 10 units along x on a 2 kg body, one 0.02 s step
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(Forces, ChangeTheVelocityByTheirMode) {
    const ForceCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("forces");
    Object& o = makeBox(s, "crate", {0, 10, 0}, Vec3(1), 2);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0;
    e.step(0.02);

    rb.addForce({10, 0, 0}, c.mode);
    e.step(0.02);
    EXPECT_NEAR(rb.velocity().x, c.speedAfterOneStep, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 10, 1e-5f);
    // A force lasts one step; the speed stays.
    e.step(0.02);
    EXPECT_NEAR(rb.velocity().x, c.speedAfterOneStep, 1e-4f);

    // Off centre the same push also turns the body.
    rb.addForceAtPosition({0, 10, 0}, rb.worldCenterOfMass() + Vec3(1, 0, 0), c.mode);
    // The lever arm (1, 0, 0) crossed with the push (0, 10, 0) points along +z, hence the sign
    // checked below.
    e.step(0.02);
    EXPECT_GT(rb.angularVelocity().z, 0);
}

// Force gives 10 / 2 * 0.02 = 0.1 and Acceleration drops the mass, 10 * 0.02 = 0.2; Impulse drops
// the time, 10 / 2 = 5, and VelocityChange drops both.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange,
                                                     10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, PlacedBodyStopsWhereItIsPut) {
    Engine e;
    Scene& s = e.createScene("move");
    makeGround(s);
    Object& o = makeBox(s, "Bus 2", {0, 0.5f, 0}, Vec3(2, 1, 4), 1000);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setVelocity({0, 0, 20});
    rb.setAngularVelocity({0, 3, 0});
    e.run(0.5);
    // Proves the body was really under way, so the zero speeds after placeAt mean something.
    ASSERT_GT(o.transform().position().z, 3);

    const Quat heading = math::euler(0, 90, 0);
    rb.placeAt({50, 0.5f, -20}, heading);
    EXPECT_EQ(rb.velocity(), Vec3(0));
    EXPECT_EQ(rb.angularVelocity(), Vec3(0));
    e.run(1.0);
    EXPECT_NEAR(glm::distance(o.transform().position(), Vec3(50, 0.5f, -20)), 0, 0.01f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(o.transform().rotation(), heading)), 0.9999f);
}

TEST(Rigidbody, TeleportedByItsTransformKeepsItsVelocity) {
    Engine e;
    Scene& s = e.createScene("teleport");
    Object& o = makeBox(s, "crate", {0, 0, 0}, Vec3(1), 1);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({1, 0, 0});
    e.step(0.02);
    o.transform().setPosition({100, 0, 0});
    e.step(0.02);
    // One step at 1 m/s adds 0.02 to the new x of 100; a velocity lost in the teleport would leave
    // it at 100.
    EXPECT_NEAR(o.transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

TEST(Rigidbody, KinematicBodyMovedByCodePushesDynamicOnes) {
    Engine e;
    Scene& s = e.createScene("kinematic");
    makeGround(s);
    Object& pusher = makeBox(s, "door", {0, 1, 0}, Vec3(1, 2, 1), 1);
    pusher.getComponent<Rigidbody>()->isKinematic = true;
    Object& crate = makeBox(s, "crate", {1.2f, 0.5f, 0}, Vec3(1), 5);
    e.run(0.5);
    const float start = crate.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate({0.02f, 0, 0});
        e.step(1.0 / 60);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.2f, 1e-4f) << "nothing moves a kinematic body";
    // The door's face travels from 0.5 to 1.7 and the crate's near face starts at 0.7, so the
    // crate has to give way by about 1 m.
    EXPECT_GT(crate.transform().position().x, start + 0.5f);
}

TEST(Rigidbody, KinematicCarIsDrawnOnFromTheHeadingItTurnedTo) {
    // A traffic car drives straight for a while, turns a right angle where it stands, and
    // drives on: between the steps it is drawn gliding from its new heading, not the old one.
    Engine e;
    Scene& s = e.createScene("junction");
    Object& car = makeBox(s, "car", {0, 1, 0}, Vec3(4, 1, 1), 1);
    auto& rb = *car.getComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    for (int i = 0; i < 10; ++i) {
        car.transform().translate({0, 0, 0.1f});
        e.step(1.0 / 50);
    }
    car.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    e.step(1.0 / 50);
    car.transform().translate({0.1f, 0, 0});
    e.step(1.0 / 50);

    Vec3 position;
    Quat rotation;
    ASSERT_TRUE(rb.drawnPose(position, rotation));
    EXPECT_NEAR(glm::angle(rotation * glm::inverse(car.transform().rotation())), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(position, car.transform().position()), 0.1f, 1e-4f);
}

TEST(Rigidbody, KinematicBodyLetGoAmongHeldOnesFallsAndSleeps) {
    // Traffic held by code around a crate that code lets go of: the let-go crate falls under
    // gravity, lands and falls asleep while the held ones stay where code puts them.
    Engine e;
    Scene& s = e.createScene("let go");
    makeGround(s);
    std::vector<Object*> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(&makeBox(s, "car", {3.0f * static_cast<float>(i + 1), 2, 0}, Vec3(1), 1));
        held.back()->getComponent<Rigidbody>()->isKinematic = true;
    }
    Object& crate = makeBox(s, "crate", {0, 2, 0}, Vec3(1), 1);
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    rb.isKinematic = true;
    e.run(0.5);
    EXPECT_NEAR(crate.transform().position().y, 2, 1e-6f) << "held by code";
    rb.isKinematic = false;
    e.run(1);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "fallen on the ground";
    e.run(4);
    EXPECT_TRUE(rb.isSleeping());
    for (Object* car : held)
        EXPECT_NEAR(car->transform().position().y, 2, 1e-6f);
}

TEST(Rigidbody, KinematicCarEndsEachStepWhereItsTransformTurnedIt) {
    // A car of the traffic, its box ahead of its origin (so its centre of mass is too), driven
    // by code through a turn: straight on, turning, straight on at the new heading, turning back.
    // After each step rays from its side and from ahead meet the box where the transform has it.
    Engine e;
    Scene& s = e.createScene("corner");
    Object& car = s.createObject("car");
    car.addComponent<Rigidbody>().isKinematic = true;
    auto& box = car.addComponent<BoxCollider>();
    box.size = Vec3(1, 1, 4);
    box.center = Vec3(0, 0, 1);
    struct Pose {
        float heading; // degrees about up
        Vec3 position;
    };
    const Pose drive[] = {{0, {0, 0, 0}},        {0, {0, 0, 0.3f}},     {20, {0.1f, 0, 0.6f}},
                          {60, {0.4f, 0, 0.8f}}, {90, {0.7f, 0, 0.9f}}, {90, {1, 0, 0.9f}},
                          {90, {1.3f, 0, 0.9f}}, {45, {1.5f, 0, 1.1f}}, {0, {1.6f, 0, 1.4f}}};
    for (const Pose& p : drive) {
        car.transform().setPositionAndRotation(p.position, math::euler(0, p.heading, 0));
        e.step(0.02);
        const Transform& t = car.transform();
        const Vec3 centre = t.transformPoint(box.center);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({centre + t.right() * 10.0f, -t.right()}, 20, hit));
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "side, heading " << p.heading;
        ASSERT_TRUE(Physics::raycast({centre + t.forward() * 10.0f, -t.forward()}, 20, hit));
        EXPECT_NEAR(hit.distance, 8, 1e-3f) << "front, heading " << p.heading;
        EXPECT_NEAR(glm::distance(hit.point, t.transformPoint({0, 0, 3})), 0, 1e-3f);
    }
}

TEST(Rigidbody, PartMovedOnAStillKinematicBodyIsMetWhereItIsNow) {
    // A barrier whose arm swings out while the barrier itself stays put: a crate dropped over
    // the arm's new place lands on it.
    Engine e;
    Scene& s = e.createScene("barrier");
    Object& barrier = s.createObject("barrier");
    barrier.addComponent<Rigidbody>().isKinematic = true;
    Object& post = s.createObject("post");
    post.transform().setParent(&barrier.transform());
    post.addComponent<BoxCollider>().size = Vec3(0.5f, 0.2f, 0.5f);
    Object& arm = s.createObject("arm");
    arm.transform().setParent(&barrier.transform());
    arm.addComponent<BoxCollider>().size = Vec3(2, 0.2f, 2);
    e.run(0.2);
    // Only the child's local position changes; the body's own transform is left alone, so the
    // collider's new place must be noticed through the child.
    arm.transform().setLocalPosition({6, 0, 0});
    e.step(1.0 / 60);
    Object& crate = makeBox(s, "crate", {6, 1.5f, 0}, Vec3(0.5f), 1);
    e.run(1.5);
    // The arm's top is at 0.1 and the crate's half height is 0.25, giving 0.35. There is no ground
    // here, so a crate that missed the arm would keep falling.
    EXPECT_NEAR(crate.transform().position().y, 0.35f, 0.05f);
    EXPECT_NEAR(barrier.transform().position().x, 0, 1e-6f);
}

TEST(Rigidbody, KeptAcrossLoadsFallsOnInThePersistentWorld) {
    // A crate kept across loads after some steps in its own scene goes on falling where the
    // kept objects live, through the loads of other scenes.
    Engine e;
    e.registerScene(0, "menu", [](Scene& s) { makeBox(s, "crate", {0, 100, 0}, Vec3(1), 1); });
    e.registerScene(1, "level", [](Scene& s) { makeGround(s); });
    ASSERT_TRUE(e.loadSceneNow(0));
    e.run(0.2);
    Object& crate = *e.find("crate");
    dontDestroyOnLoad(crate);
    const float kept = crate.transform().position().y;
    e.run(0.2);
    const float beforeLoad = crate.transform().position().y;
    EXPECT_LT(beforeLoad, kept - 0.2f);
    ASSERT_TRUE(e.loadSceneNow(1));
    e.run(0.5);
    EXPECT_LT(crate.transform().position().y, beforeLoad - 1) << "it stopped at the load";
}

} // namespace
} // namespace physics_test::rigidbody_test
