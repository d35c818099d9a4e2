// A collider's settings written after it is in the world take effect at the next step or ray
// cast, however they are written: whole values, compound assignments, the field reflection the
// headless runner uses, or an edit of a mesh collider's mesh. A level's still colliders are not
// looked over every step, so each way of writing must be noticed.

#include "PhysicsScenes.h"

#include <engine/core/Field.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace physics_test {
namespace {

// A quad across the ray's path at z = `at`, facing the ray.
MeshPtr wall(float at) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-5, -5, at}, {5, -5, at}, {5, 5, at}, {-5, 5, at}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->changed();
    return m;
}

struct SettingCase {
    const char* name;
    // Puts the target on the ray's path (along +z from the origin) into the scene.
    std::function<void(Object&)> build;
    std::function<void(Object&)> edit;
    float before; // distance to the first hit, or -1 for none
    float after;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

float firstHit() {
    RaycastHit hit;
    if (!Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, hit)) return -1;
    return hit.distance;
}

void setField(Component& c, const char* name, const Vec3& v) {
    FoundField f = findField(c, name);
    ASSERT_TRUE(f.found) << name;
    f.field.as<Vec3>() = v;
}

class ColliderSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ColliderSettings, TakeEffectAtTheNextRayCastAndStep) {
    const SettingCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("yard");
    Object& target = s.createObject("target");
    target.transform().setPosition({0, 0, 10});
    c.build(target);
    // A still neighbour, so that the target is not the only collider looked at.
    makeBox(s, "shed", {20, 0, 0}, Vec3(2));
    e.step(1.0 / 60);
    e.step(1.0 / 60);
    EXPECT_NEAR(firstHit(), c.before, 1e-3f);

    c.edit(target);
    EXPECT_NEAR(firstHit(), c.after, 1e-3f);
    e.step(1.0 / 60);
    EXPECT_NEAR(firstHit(), c.after, 1e-3f);
}

auto box = [](Object& o) { o.addComponent<BoxCollider>().size = Vec3(2); };
auto sphere = [](Object& o) { o.addComponent<SphereCollider>().radius = 1; };
auto capsule = [](Object& o) {
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 2;
    cap.direction = 2; // along the ray
};
auto meshWall = [](Object& o) { o.addComponent<MeshCollider>().sharedMesh = wall(0); };

INSTANTIATE_TEST_SUITE_P(
    Writes, ColliderSettings,
    ::testing::Values(
        SettingCase{"BoxSize", box,
                    [](Object& o) { o.getComponent<BoxCollider>()->size = Vec3(4); }, 9, 8},
        SettingCase{"BoxCentreCompound", box,
                    [](Object& o) { o.getComponent<BoxCollider>()->center += Vec3(0, 0, 3); }, 9,
                    12},
        SettingCase{"TriggerFlag", box,
                    [](Object& o) {
                        auto& b = *o.getComponent<BoxCollider>();
                        b.isTrigger = true;
                        b.center = Vec3(0, 0, -5); // and a trigger is still hit by the ray
                    },
                    9, 4},
        SettingCase{"SphereRadius", sphere,
                    [](Object& o) { o.getComponent<SphereCollider>()->radius *= 3; }, 9, 7},
        SettingCase{"CapsuleHeight", capsule,
                    [](Object& o) { o.getComponent<CapsuleCollider>()->height = 6; }, 9, 7},
        SettingCase{"CapsuleAxis", capsule,
                    [](Object& o) { o.getComponent<CapsuleCollider>()->direction = 1; }, 9, 9.5f},
        SettingCase{"SizeByReflection", box,
                    [](Object& o) { setField(*o.getComponent<BoxCollider>(), "size", Vec3(6)); }, 9,
                    7},
        SettingCase{"MeshSwapped", meshWall,
                    [](Object& o) { o.getComponent<MeshCollider>()->sharedMesh = wall(-4); }, 10,
                    6},
        SettingCase{"MeshEdited", meshWall,
                    [](Object& o) {
                        Mesh& m = *o.getComponent<MeshCollider>()->sharedMesh;
                        for (Vec3& v : m.vertices)
                            v.z = 2;
                        m.changed();
                    },
                    10, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderSettings, MeshSwappedOnAColliderThatJoinedLaterTakesEffect) {
    // The level's mesh colliders are watched for swapped and edited meshes; one that joins
    // after some steps, while another leaves, is watched as well.
    Engine e;
    Scene& s = e.createScene("yard");
    Object& early = s.createObject("early");
    early.transform().setPosition({0, 0, 10});
    early.addComponent<MeshCollider>().sharedMesh = wall(0);
    e.run(0.1);
    Object& late = s.createObject("late");
    late.transform().setPosition({0, 0, 20});
    late.addComponent<MeshCollider>().sharedMesh = wall(0);
    early.getComponent<MeshCollider>()->setEnabled(false);
    e.run(0.1);
    EXPECT_NEAR(firstHit(), 20, 1e-3f);

    late.getComponent<MeshCollider>()->sharedMesh = wall(-5);
    EXPECT_NEAR(firstHit(), 15, 1e-3f);
}

} // namespace
} // namespace physics_test
