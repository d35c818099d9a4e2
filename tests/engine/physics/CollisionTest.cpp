// Bodies falling onto the ground: one collision report to each side when they meet, with the
// other collider, the contact and how fast they met; and a fall of a few metres lands and rests
// on the surface instead of sinking into it.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace physics_test::collision_test {
namespace {

TEST(Collision, BoxDroppedOnTheGroundIsReportedOnceToBothSides) {
    Engine e;
    Scene& s = e.createScene("drop");
    Object& ground = makeGround(s);
    auto& groundLog = ground.addComponent<ContactLog>();
    Object& box = makeBox(s, "crate", {0, 2.5f, 0}, Vec3(1), 10);
    auto& boxLog = box.addComponent<ContactLog>();

    e.run(3.0);

    ASSERT_EQ(groundLog.count("collision"), 1);
    ASSERT_EQ(boxLog.count("collision"), 1) << "resting on the ground is no new collision";
    const Collision& seenByGround = groundLog.events[0].collision;
    const Collision& seenByBox = boxLog.events[0].collision;

    EXPECT_EQ(seenByGround.collider, box.getComponent<BoxCollider>());
    EXPECT_EQ(seenByGround.gameObject, &box);
    EXPECT_EQ(seenByGround.rigidbody, box.getComponent<Rigidbody>());
    EXPECT_EQ(seenByGround.transform, &box.transform());
    EXPECT_EQ(seenByBox.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(seenByBox.rigidbody, nullptr);

    // Met at the speed of a 2 m fall, normals pointing at the receiver, points on the surface.
    const float impact = std::sqrt(2 * 9.81f * 2.0f);
    EXPECT_NEAR(seenByBox.relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 0.3f);
    ASSERT_FALSE(seenByBox.contacts.empty());
    for (const ContactPoint& p : seenByBox.contacts) {
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_EQ(p.thisCollider, box.getComponent<BoxCollider>());
    }
    for (const ContactPoint& p : seenByGround.contacts)
        EXPECT_LT(p.normal.y, -0.99f);
}

struct DropCase {
    const char* name;
    const char* shape; // "box", "sphere", "capsule": each 1 m tall
    bool meshGround;
};

class Drop : public ::testing::TestWithParam<DropCase> {};

// 4.5 m from the body's bottom to the ground: the landing may not dig in visibly, and the body
// comes to rest on the surface.
TEST_P(Drop, FromFourAndAHalfMetresRestsOnTheSurface) {
    const DropCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("drop");
    if (c.meshGround) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
        mesh->triangles = {0, 2, 1, 0, 3, 2};
        s.createObject("road").addComponent<MeshCollider>().sharedMesh = mesh;
    } else {
        makeGround(s);
    }
    Object& body = s.createObject("falling");
    body.addComponent<Rigidbody>().mass = 50;
    const std::string shape = c.shape;
    if (shape == "box") {
        body.addComponent<BoxCollider>();
    } else if (shape == "sphere") {
        body.addComponent<SphereCollider>();
    } else {
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.6f;
        capsule.direction = 0; // lying down, 0.6 m tall
    }
    const float half = shape == "capsule" ? 0.3f : 0.5f;
    body.transform().setPosition({0, 4.5f + half, 0});

    float lowest = 100;
    for (int i = 0; i < 240; ++i) {
        e.step(1.0 / 60);
        lowest = std::min(lowest, body.transform().position().y);
    }
    EXPECT_GT(lowest, half - 0.03f) << "sank on landing";
    EXPECT_NEAR(body.transform().position().y, half, 0.005f) << "rests on the surface";
    EXPECT_LT(glm::length(body.getComponent<Rigidbody>()->velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Drop,
                         ::testing::Values(DropCase{"BoxOnBox", "box", false},
                                           DropCase{"SphereOnBox", "sphere", false},
                                           DropCase{"CapsuleOnBox", "capsule", false},
                                           DropCase{"BoxOnMesh", "box", true},
                                           DropCase{"SphereOnMesh", "sphere", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, ChildCollidersMoveWithTheirBodyAndShareItsCentreOfMass) {
    Engine e;
    Scene& s = e.createScene("compound");
    makeGround(s);
    Object& body = s.createObject("barrow");
    body.transform().setPosition({0, 3, 0});
    auto& rb = body.addComponent<Rigidbody>();
    body.addComponent<BoxCollider>();
    Object& tail = s.createObject("tail", &body);
    tail.transform().setLocalPosition({0, 0, 2});
    tail.addComponent<BoxCollider>();

    // Two equal boxes: the centre lies halfway; a value set by code sticks.
    EXPECT_NEAR(rb.centerOfMass().z, 1, 1e-4f);
    EXPECT_EQ(tail.getComponent<BoxCollider>()->attachedRigidbody(), &rb);

    e.run(2.0);
    // Both parts landed together, level, on the ground.
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(tail.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(tail.transform().position().z - body.transform().position().z, 2, 1e-3f);

    rb.setCenterOfMass({0, -0.25f, 0});
    EXPECT_NEAR(rb.centerOfMass().z, 0, 1e-6f);
    EXPECT_NEAR(rb.worldCenterOfMass().y, 0.25f, 0.01f);
    e.run(0.5);
    EXPECT_NEAR(rb.centerOfMass().y, -0.25f, 1e-6f);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.01f) << "moving the centre moves nothing";
}

} // namespace
} // namespace physics_test::collision_test
