// What a wheel stands on as the scene changes under it: ground put in, moved, reshaped or taken
// away under a standing car (a box, or a mesh like the roads), ground met further along the
// road, and a moving body as the ground.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace physics_test::wheel_ground_test {
namespace {

Collider* groundOf(const WheelCollider& w) {
    WheelHit hit;
    return w.getGroundHit(hit) ? hit.collider : nullptr;
}

// A flat square of road as a triangle mesh, 40 m across, its top at 0.
Object& makeMeshRoad(Scene& s) {
    auto mesh = std::make_shared<Mesh>();
    for (int z = 0; z <= 4; ++z)
        for (int x = 0; x <= 4; ++x)
            mesh->vertices.emplace_back(x * 10.0f - 20, 0, z * 10.0f - 20);
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            const int a = z * 5 + x, b = a + 1, c = a + 5, d = c + 1;
            for (int i : {a, c, b, b, c, d})
                mesh->triangles.push_back(i);
        }
    Object& road = s.createObject("road");
    road.addComponent<MeshCollider>().sharedMesh = std::move(mesh);
    return road;
}

struct GroundChange {
    const char* name;
    bool meshGround; // the car stands on a mesh rather than a box
    // Changes the scene under the standing car; returns the collider the wheels should stand
    // on afterwards (null: none) and the height the body should settle at, below `rest`.
    std::function<Collider*(Scene&, Object& ground)> change;
    float drop; // how far below its resting height the body ends, metres
};

void PrintTo(const GroundChange& c, std::ostream* os) {
    *os << c.name;
}

class WheelGround : public ::testing::TestWithParam<GroundChange> {};

Collider* lowered(Scene&, Object& ground) {
    ground.transform().setPosition(ground.transform().position() - Vec3(0, 0.5f, 0));
    return ground.getComponent<Collider>();
}

Collider* removed(Scene&, Object& ground) {
    Engine::current().destroy(ground);
    return nullptr;
}

TEST_P(WheelGround, FollowsTheStaticSceneUnderAStandingCar) {
    Engine e;
    Scene& s = e.createScene("yard");
    Object& ground = GetParam().meshGround ? makeMeshRoad(s) : makeGround(s);
    Vehicle car = makeVehicle(s, {0, 0.7f, 0}, false);
    e.run(0.5, 0.02);
    const float rest = car.body->transform().position().y;
    for (WheelCollider* w : car.wheels)
        ASSERT_EQ(groundOf(*w), ground.getComponent<Collider>());

    Collider* expected = GetParam().change(s, ground);
    e.run(1.5, 0.02);
    for (WheelCollider* w : car.wheels) {
        EXPECT_EQ(w->isGrounded(), expected != nullptr);
        EXPECT_EQ(groundOf(*w), expected);
    }
    if (expected)
        EXPECT_NEAR(car.body->transform().position().y, rest - GetParam().drop, 0.03f);
    else
        EXPECT_LT(car.body->transform().position().y, rest - 5);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WheelGround,
    ::testing::Values(
        GroundChange{
            "PlatformPutIn", false,
            [](Scene& s, Object&) -> Collider* {
                // A low deck slid in under the wheels, clear of the body.
                return makeBox(s, "deck", {0, 0.1f, 0}, {3, 0.2f, 5}).getComponent<BoxCollider>();
            },
            -0.2f},
        GroundChange{"GroundLowered", false, lowered, 0.5f},
        GroundChange{"GroundRemoved", false, removed, 0},
        GroundChange{"MeshGroundLowered", true, lowered, 0.5f},
        GroundChange{"MeshGroundRemoved", true, removed, 0},
        GroundChange{"MeshGroundReshaped", true,
                     [](Scene&, Object& ground) -> Collider* {
                         // The road's mesh raised where it is, as an edit of the mesh.
                         auto* road = ground.getComponent<MeshCollider>();
                         for (Vec3& v : road->sharedMesh->vertices)
                             v.y += 0.3f;
                         road->sharedMesh->changed();
                         return road;
                     },
                     -0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelGround, FindsTheRoadAheadWellPastWhereItStarted) {
    Engine e;
    Scene& s = e.createScene("road");
    // Two lengths of road end to end; the car starts on the first and drives onto the second.
    Object& first = makeBox(s, "first", {0, -0.5f, 0}, {20, 1, 20});
    Object& second = makeBox(s, "second", {0, -0.5f, 110}, {20, 1, 200});
    Vehicle car = makeVehicle(s, {0, 0.7f, 0}, false);
    e.run(0.5, 0.02);
    for (WheelCollider* w : car.wheels)
        ASSERT_EQ(groundOf(*w), first.getComponent<BoxCollider>());
    const float rest = car.body->transform().position().y;

    for (int i = 0; i < 300 && car.body->transform().position().z < 40; ++i) {
        car.drive(400, 0, 0, true);
        e.step(0.02);
    }
    car.drive(0, 2000, 0);
    e.run(2.0, 0.02);
    ASSERT_GT(car.body->transform().position().z, 30) << "drove well onto the second road";
    EXPECT_NEAR(car.body->transform().position().y, rest, 0.03f);
    for (WheelCollider* w : car.wheels)
        EXPECT_EQ(groundOf(*w), second.getComponent<BoxCollider>());
}

TEST(WheelGround, StandsOnADynamicBody) {
    Engine e;
    Scene& s = e.createScene("ferry");
    makeGround(s);
    // A heavy slab on the ground; the car comes down on it.
    Object& slab = makeBox(s, "slab", {0, 0.25f, 0}, {4, 0.5f, 6}, 4000);
    Vehicle car = makeVehicle(s, {0, 1.5f, 0}, false);
    e.run(1.0, 0.02);
    for (WheelCollider* w : car.wheels)
        EXPECT_EQ(groundOf(*w), slab.getComponent<BoxCollider>());
    EXPECT_GT(car.body->transform().position().y, 0.5f) << "on the slab, not through it";
}

} // namespace
} // namespace physics_test::wheel_ground_test
