// Bodies falling onto the ground: one collision report to each side when they meet, with the
// other collider, the contact and how fast they met; and a fall of a few metres lands and rests
// on the surface instead of sinking into it.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

// A ramp of small triangles, a metre long each, falling away along +z.
std::shared_ptr<Mesh> rampMesh(float slope) {
    auto mesh = std::make_shared<Mesh>();
    const float run = std::cos(slope), drop = std::sin(slope);
    for (int i = 0; i <= 60; ++i) {
        const float along = static_cast<float>(i);
        mesh->vertices.push_back({-3, -along * drop, along * run});
        mesh->vertices.push_back({3, -along * drop, along * run});
    }
    for (std::uint32_t i = 0; i < 60; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        for (std::uint32_t k : {a, c, b, b, c, d})
            mesh->triangles.push_back(k);
    }
    return mesh;
}

struct SlideCase {
    const char* name;
    bool twoBoxes; // a body of two boxes side by side, like a vehicle's parts
};

class RampSlide : public ::testing::TestWithParam<SlideCase> {};

// Sliding many metres down a mesh of small sloping triangles, the body stays on the surface the
// whole way: it meets each triangle it comes to.
TEST_P(RampSlide, DownAMeshRampStaysOnItsSurface) {
    const float slope = glm::radians(30.0f);
    Engine e;
    Scene& s = e.createScene("ramp");
    s.createObject("ramp").addComponent<MeshCollider>().sharedMesh = rampMesh(slope);
    Object& body = s.createObject("sledge");
    body.addComponent<Rigidbody>().mass = 50;
    body.addComponent<BoxCollider>();
    if (GetParam().twoBoxes) {
        body.getComponent<BoxCollider>()->center = {-0.6f, 0, 0};
        Object& side = s.createObject("side", &body);
        side.transform().setLocalPosition({0.6f, 0, 0});
        side.addComponent<BoxCollider>();
    }
    // Set down on the ramp's top, turned with it.
    const Vec3 normal(0, std::cos(slope), std::sin(slope));
    const Vec3 downhill(0, -std::sin(slope), std::cos(slope));
    body.transform().setRotation(glm::angleAxis(slope, Vec3(1, 0, 0)));
    body.transform().setPosition(downhill * 2.0f + normal * 0.5f);

    float lowest = 100;
    for (int i = 0; i < 120; ++i) {
        e.step(1.0 / 60);
        const float above = glm::dot(body.transform().position(), normal);
        lowest = std::min(lowest, above);
    }
    const float travelled = glm::dot(body.transform().position(), downhill) - 2.0f;
    EXPECT_GT(travelled, 4.0f) << "slid down over many triangles";
    EXPECT_LT(travelled, 50.0f) << "still on the ramp";
    EXPECT_GT(lowest, 0.5f - 0.03f) << "sank into the ramp";
    // The seams between triangles may bump it a little, as they do on any mesh.
    EXPECT_NEAR(glm::dot(body.transform().position(), normal), 0.5f, 0.15f) << "off the ramp";
}

INSTANTIATE_TEST_SUITE_P(Bodies, RampSlide,
                         ::testing::Values(SlideCase{"OneBox", false}, SlideCase{"TwoBoxes", true}),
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
