// Ray casts as the stage board casts its pointer ray: a maximum distance of 100, inactive objects
// and disabled colliders out of reach, triggers hit unless asked not to.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

namespace physics_test::raycast_test {
namespace {

// One target and the outcome expected of a single ray with a maximum distance of 100. The three
// flags are applied to the target before the cast, and query is handed to the cast itself.
struct RayCase {
    const char* name;
    float distance; // from the ray's origin to the target's near face
    bool active;
    bool enabled;
    bool trigger;
    QueryTriggers query;
    bool hit;
};

class RaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, ReachesTargetsWithinTheMaximumDistanceThatAreInTheWorld) {
    const RayCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("board");
    // The box is 1 deep, so its centre goes half a unit beyond the wanted face: a distance of 99
    // puts the centre at z 99.5 and the near face at 99. No mass is passed, so makeBox adds no
    // Rigidbody, which is why the hit's rigidbody is expected to be null.
    Object& target = makeBox(s, "level7", {0, 1, c.distance + 0.5f}, Vec3(1));
    auto& box = *target.getComponent<BoxCollider>();
    box.isTrigger = c.trigger;
    box.setEnabled(c.enabled);
    target.setActive(c.active);
    e.step(1.0 / 60);

    RaycastHit hit;
    const Ray ray{{0, 1, 0}, {0, 0, 1}};
    ASSERT_EQ(Physics::raycast(ray, 100, hit, c.query), c.hit);
    // On an expected miss there is no hit data to compare, so the case ends here.
    if (!c.hit) return;
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.transform, &target.transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
}

// 99 and 101 bracket the limit of 100. The inactive and disabled cases stay at 99, where the plain
// box is hit, so only the flag can explain their miss.
INSTANTIATE_TEST_SUITE_P(
    Targets, RaycastCases,
    ::testing::Values(
        RayCase{"At99", 99, true, true, false, QueryTriggers::Collide, true},
        RayCase{"At101", 101, true, true, false, QueryTriggers::Collide, false},
        RayCase{"InactiveAt99", 99, false, true, false, QueryTriggers::Collide, false},
        RayCase{"DisabledAt99", 99, true, false, false, QueryTriggers::Collide, false},
        RayCase{"TriggerHitByDefault", 50, true, true, true, QueryTriggers::Collide, true},
        RayCase{"TriggerIgnored", 50, true, true, true, QueryTriggers::Ignore, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, FollowsMovedCollidersAndNamesTheBodyOfAChildCollider) {
    Engine e;
    Scene& s = e.createScene("board");
    Object& post = makeBox(s, "post", {0, 0, 10}, Vec3(1));
    Object& cart = s.createObject("cart");
    cart.transform().setPosition({0, 0, 30});
    auto& rb = cart.addComponent<Rigidbody>();
    rb.isKinematic = true;
    Object& panel = s.createObject("panel", &cart);
    auto& panelBox = panel.addComponent<BoxCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(ray, 100, hit));
    EXPECT_EQ(hit.collider, post.getComponent<BoxCollider>());

    // Code moves the post out of the way without any physics step in between.
    post.transform().setPosition({0, 0, 150});
    // The cast itself has to pick up the new position, since no step has run. A stale post at z 10
    // would still be hit first, at 9.5.
    ASSERT_TRUE(Physics::raycast(ray, 100, hit));
    EXPECT_EQ(hit.collider, &panelBox);
    EXPECT_EQ(hit.rigidbody, &rb);
    // With a body above the collider, the transform is the body's object, while the collider is
    // still the child's. Without a body it is the collider's own object, as the cases above check.
    EXPECT_EQ(hit.transform, &cart.transform());
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);

    // Results are expected nearest first: the panel at 29.5, then the moved post at 149.5. Cutting
    // the range to 100 leaves just the panel.
    auto all = Physics::raycastAll(ray, 200);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &panelBox);
    EXPECT_EQ(all[1].collider, post.getComponent<BoxCollider>());
    EXPECT_EQ(Physics::raycastAll(ray, 100).size(), 1u);
}

TEST(Raycast, EachSceneHasItsWorldAndKeptObjectsLiveOnInThePersistentOne) {
    Engine e;
    e.registerScene(0, "menu", [](Scene& s) {
        makeBox(s, "menuWall", {0, 0, 10}, Vec3(1));
        // Set off to the side, so the ray along z meets only the walls and the ray along x only
        // this box.
        makeBox(s, "AdmobBanner", {5, 0, 0}, Vec3(1));
    });
    e.registerScene(1, "level", [](Scene& s) { makeBox(s, "levelWall", {0, 0, 20}, Vec3(1)); });
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    const Ray aside{{0, 0, 0}, {1, 0, 0}};
    RaycastHit hit;

    ASSERT_TRUE(e.loadSceneNow(0));
    // Kept across loads once it is up, as the ad holders do on their first frame.
    e.step(1.0 / 60);
    dontDestroyOnLoad(*e.find("AdmobBanner"));
    ASSERT_TRUE(Physics::raycast(ahead, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "menuWall");
    ASSERT_TRUE(Physics::raycast(aside, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "AdmobBanner");

    ASSERT_TRUE(e.loadSceneNow(1));
    ASSERT_TRUE(Physics::raycast(ahead, 100, hit));
    // The menu's wall stood at z 10, in front of this one at z 20, so the name also shows that the
    // old scene's collider is gone.
    EXPECT_EQ(hit.collider->gameObject().name(), "levelWall");
    ASSERT_TRUE(Physics::raycast(aside, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "AdmobBanner");
    e.run(0.1);
    // One world for the loaded level and one for the kept objects; the menu's world no longer
    // counts.
    EXPECT_EQ(e.system<PhysicsSystem>()->worlds().size(), 2u);
}

} // namespace
} // namespace physics_test::raycast_test
