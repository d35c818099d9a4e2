// The character controller as the rigid-body pusher meets it: walking into a loose crate and
// landing on it report the crate with the move's direction; the controller itself pushes
// nothing and slides along walls.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

namespace physics_test::character_controller_test {
namespace {

// What the game's pusher does with a hit: shove loose bodies along the horizontal direction,
// unless the character comes down onto them.
class Pusher : public Component {
public:
    bool push = true;
    std::vector<ControllerColliderHit> hits;
    void onControllerColliderHit(ControllerColliderHit& hit) override {
        hits.push_back(hit);
        Rigidbody* rb = hit.rigidbody;
        if (!push || !rb || rb->isKinematic || hit.moveDirection.y < -0.3f) return;
        rb->setVelocity(Vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * 2.0f);
    }
    std::vector<ControllerColliderHit> on(const Collider* c) const {
        std::vector<ControllerColliderHit> out;
        for (auto& h : hits)
            if (h.collider == c) out.push_back(h);
        return out;
    }
};

struct PushCase {
    const char* name;
    bool pusher;
};

class WalkIntoCrate : public ::testing::TestWithParam<PushCase> {};

TEST_P(WalkIntoCrate, ReportsTheCrateSidewaysAndFromAbove) {
    Engine e;
    Scene& s = e.createScene("yard");
    makeGround(s);
    Object& crate = makeBox(s, "crate", {2, 0.5f, 0}, Vec3(1), 5);
    auto& crateBox = *crate.getComponent<BoxCollider>();
    auto& crateBody = *crate.getComponent<Rigidbody>();
    Object& player = s.createObject("player");
    player.transform().setPosition({0, 1.05f, 0});
    auto& cc = player.addComponent<CharacterController>();
    cc.radius = 0.4f;
    auto& pusher = player.addComponent<Pusher>();
    pusher.push = GetParam().pusher;
    e.run(0.5);

    // Walk along +x into the crate, one small step per frame.
    for (int i = 0; i < 30; ++i) {
        const CollisionFlags f = cc.move({0.05f, 0, 0});
        if (i > 25 && !GetParam().pusher) {
            EXPECT_TRUE(any(f & CollisionFlags::Sides));
        }
        e.step(1.0 / 60);
    }
    auto sideways = pusher.on(&crateBox);
    ASSERT_FALSE(sideways.empty());
    for (auto& h : sideways) {
        EXPECT_EQ(h.gameObject, &crate);
        EXPECT_EQ(h.rigidbody, &crateBody);
        EXPECT_EQ(h.controller, &cc);
        EXPECT_NEAR(h.moveDirection.y, 0, 1e-5f);
        EXPECT_NEAR(h.moveDirection.x, 1, 1e-5f);
        EXPECT_LT(h.normal.x, -0.9f);
        EXPECT_GT(h.point.x, 1.5f - 1e-3f) << "on the crate's near face";
    }
    if (GetParam().pusher) {
        EXPECT_GT(crate.transform().position().x, 2.05f) << "the pusher shoved it";
    } else {
        EXPECT_NEAR(crate.transform().position().x, 2, 1e-3f) << "the controller pushes nothing";
        EXPECT_LT(player.transform().position().x, 2 - 0.5f - 0.4f);
    }

    // Come down onto the crate from above.
    e.run(1.0);
    crateBody.stop();
    pusher.hits.clear();
    const Vec3 top = crate.transform().position() + Vec3(0, 0.5f + 1.5f, 0);
    player.transform().setPosition(top);
    bool grounded = false;
    for (int i = 0; i < 30 && !grounded; ++i) {
        cc.move({0, -0.1f, 0});
        grounded = cc.isGrounded();
        e.step(1.0 / 60);
    }
    ASSERT_TRUE(grounded);
    EXPECT_TRUE(any(cc.collisionFlags() & CollisionFlags::Below));
    auto fromAbove = pusher.on(&crateBox);
    ASSERT_FALSE(fromAbove.empty());
    for (auto& h : fromAbove) {
        EXPECT_LT(h.moveDirection.y, -0.3f);
        EXPECT_GT(h.normal.y, 0.9f);
    }
    EXPECT_LT(glm::length(crateBody.velocity()), 0.05f) << "landing on it leaves it alone";
    EXPECT_NEAR(player.transform().position().y, crate.transform().position().y + 0.5f + 1, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Pushers, WalkIntoCrate,
                         ::testing::Values(PushCase{"WithPusher", true},
                                           PushCase{"ControllerAlone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterController, SlidesAlongAWallAndClimbsALowStep) {
    Engine e;
    Scene& s = e.createScene("corridor");
    makeGround(s);
    makeBox(s, "wall", {0, 1, 2}, Vec3(20, 2, 1));
    makeBox(s, "kerb", {-6, 0.1f, 0}, Vec3(7, 0.2f, 4));
    Object& player = s.createObject("player");
    player.transform().setPosition({0, 1.0f, 0});
    auto& cc = player.addComponent<CharacterController>();
    cc.radius = 0.4f;
    cc.move({0, -0.1f, 0});
    ASSERT_TRUE(cc.isGrounded());

    // Diagonally into the wall: stopped short of it, sliding along it.
    for (int i = 0; i < 40; ++i) {
        cc.move(Vec3(0.05f, -0.01f, 0.05f));
        e.step(1.0 / 60);
    }
    const Vec3 p = player.transform().position();
    EXPECT_GT(p.x, 1.5f);
    EXPECT_LT(p.z, 1.5f - 0.4f + 1e-3f);
    EXPECT_GT(p.z, 1.5f - 0.4f - 0.1f);
    EXPECT_TRUE(any(cc.collisionFlags() & CollisionFlags::Sides));

    // Across a 0.2 m kerb, lower than the step offset.
    for (int i = 0; i < 120; ++i) {
        cc.move(Vec3(-0.05f, -0.05f, 0));
        e.step(1.0 / 60);
    }
    EXPECT_LT(player.transform().position().x, -3);
    EXPECT_NEAR(player.transform().position().y, 0.2f + 1 + cc.skinWidth, 0.02f) << "on the kerb";
    EXPECT_TRUE(cc.isGrounded());
}

} // namespace
} // namespace physics_test::character_controller_test
