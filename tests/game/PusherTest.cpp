// The rigid-body pusher beside a character controller: a loose crate walked into is shoved along
// the character's horizontal direction at the push power; what the character comes down onto,
// kinematic bodies and static colliders are left alone.

#include "GameFixture.h"

#include <engine/physics/Physics.h>
#include <game/stage/player_collider.h>

namespace pusher_test {

using namespace gametest;
using engine::Object;
using engine::Vec3;

namespace {

class Pusher : public GameTest {
protected:
    // Ground, a loose 20 kg crate at x = 2 and a walker at the origin.
    void SetUp() override {
        e.createScene("yard");
        Object& ground = e.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {100, 1, 100};

        crate = &e.createObject("crate");
        crate->transform().setPosition({2, 0.5f, 0});
        crate->addComponent<engine::BoxCollider>();
        body = &crate->addComponent<engine::Rigidbody>();
        body->mass = 20;

        walker = &e.createObject("walker");
        walker->transform().setPosition({0, 1.05f, 0});
        controller = &walker->addComponent<engine::CharacterController>();
        controller->radius = 0.4f;
        pusher = &walker->addComponent<game::player_collider>();
        frames(30); // everything settles
    }
    // What the pusher does with a hit on the crate moving along `direction`.
    Vec3 velocityAfterHit(Vec3 direction) {
        body->setVelocity({0, 0, 0.25f});
        engine::ControllerColliderHit hit;
        hit.controller = controller;
        hit.collider = crate->getComponent<engine::BoxCollider>();
        hit.gameObject = crate;
        hit.rigidbody = body;
        hit.transform = &crate->transform();
        hit.moveDirection = direction;
        pusher->onControllerColliderHit(hit);
        return body->velocity();
    }

    Object* crate = nullptr;
    Object* walker = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CharacterController* controller = nullptr;
    game::player_collider* pusher = nullptr;
};

TEST_F(Pusher, WalkingIntoACrateSetsItMovingAtTwiceTheDirection) {
    EXPECT_FLOAT_EQ(pusher->pushPower, 2);
    Vec3 pushed{0};
    for (int i = 0; i < 40 && glm::length(pushed) < 0.5f; ++i) {
        controller->move({0.05f, 0, 0});
        pushed = body->velocity(); // what the hit set, before physics steps on it
        frames(1);
    }
    EXPECT_NEAR(pushed.x, 2, 1e-4f);
    EXPECT_NEAR(pushed.y, 0, 1e-4f);
    EXPECT_NEAR(pushed.z, 0, 1e-4f);
    seconds(0.25);
    EXPECT_GT(crate->transform().position().x, 2.1f);
}

struct HitCase {
    Vec3 direction;
    float pushPower;
    Vec3 expected; // the crate was moving at (0, 0, 0.25) before
};

class PusherHits : public Pusher, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PusherHits, ReplaceTheVelocityUnlessComingDownOntoTheBody) {
    const auto [direction, power, expected] = GetParam();
    pusher->pushPower = power;
    const Vec3 v = velocityAfterHit(direction);
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Stage, PusherHits,
                         ::testing::Values(HitCase{{0.6f, 0, 0.8f}, 2, {1.2f, 0, 1.6f}},
                                           HitCase{{1, 0, 0}, 3.5f, {3.5f, 0, 0}},
                                           // Going up or a little down still pushes, flat.
                                           HitCase{{0.8f, 0.6f, 0}, 2, {1.6f, 0, 0}},
                                           HitCase{{0.954f, -0.3f, 0}, 2, {1.908f, 0, 0}},
                                           // Mostly downward: landing on it.
                                           HitCase{{0.866f, -0.5f, 0}, 2, {0, 0, 0.25f}},
                                           HitCase{{0.95f, -0.31f, 0}, 2, {0, 0, 0.25f}}));

TEST_F(Pusher, KinematicAndStaticCollidersAreLeftAlone) {
    body->isKinematic = true;
    EXPECT_EQ(velocityAfterHit({1, 0, 0}), Vec3(0, 0, 0.25f));

    engine::ControllerColliderHit wall; // a static collider has no body
    wall.moveDirection = {1, 0, 0};
    pusher->onControllerColliderHit(wall);
}

} // namespace

} // namespace pusher_test
