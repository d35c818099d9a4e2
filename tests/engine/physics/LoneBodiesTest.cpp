// The solver's pass for bodies alone in their islands leaves them exactly as Bullet's own solver
// does: the same scene stepped in a world of Bullet's own and in one that takes the lone bodies'
// pass stays, step for step, the same to the bit: a spinning box in flight, landing among a
// kinematic box's comings and goings, and a box floating without gravity until it falls asleep.

#include "BareBulletWorld.h"

#include <engine/physics/detail/LoneBodies.h>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lone_bodies_test {
namespace {

// Bullet's world, taking the lone bodies' pass whenever it applies; the islands are numbered
// over the dynamic objects in the world's order, as Bullet's island manager numbers them.
class LoneWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int lone = 0, shared = 0;

    void solveConstraints(btContactSolverInfo& info) override {
        std::vector<btCollisionObject*> bodies;
        for (int i = 0; i < getNumCollisionObjects(); ++i)
            if (!getCollisionObjectArray()[i]->isStaticOrKinematicObject())
                bodies.push_back(getCollisionObjectArray()[i]);
        if (engine::detail::solveLoneBodies(*this, bodies.data(), static_cast<int>(bodies.size()),
                                            info)) {
            ++lone;
            return;
        }
        ++shared;
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

struct SolveCase {
    const char* name;
    int gyroscopic; // the bodies' gyroscopic flags
    bool splitImpulse;
};

template <class World>
struct Scene : physics_test::BareBulletWorld<World> {
    using physics_test::BareBulletWorld<World>::world;
    btBoxShape groundBox{btVector3(20, 0.5f, 20)};
    btBoxShape zoneBox{btVector3(2, 0.5f, 2)};
    btBoxShape plank{btVector3(0.5f, 0.2f, 1)};
    btBoxShape crate{btVector3(0.4f, 0.4f, 0.4f)};
    btCollisionObject ground, zone;
    std::unique_ptr<btRigidBody> tumbler, floater, slider;

    static std::unique_ptr<btRigidBody> body(btScalar mass, btBoxShape& shape,
                                             const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        return b;
    }

    explicit Scene(const SolveCase& c) {
        world.getSolverInfo().m_splitImpulse = c.splitImpulse;
        ground.setCollisionShape(&groundBox);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&ground);
        // A trigger the tumbler falls through: contacts that never reach the solver.
        zone.setCollisionShape(&zoneBox);
        zone.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 0)));
        zone.setCollisionFlags(zone.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(&zone);
        tumbler = body(5, plank, btVector3(0, 4, 0));
        tumbler->setAngularVelocity(btVector3(3, 7, -2));
        tumbler->setLinearVelocity(btVector3(0.5f, 1, -0.2f));
        tumbler->setFlags(c.gyroscopic);
        world.addRigidBody(tumbler.get());
        // Drifting and turning too slowly to stay awake, with nothing to touch.
        floater = body(2, crate, btVector3(10, 6, 10));
        floater->setFlags(c.gyroscopic | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(floater.get());
        floater->setGravity(btVector3(0, 0, 0));
        floater->setLinearVelocity(btVector3(0.05f, 0, 0.02f));
        floater->setAngularVelocity(btVector3(0.1f, -0.05f, 0.2f));
        // Near the end of its time awake: it asks to sleep while the tumbler is still in flight.
        floater->setDeactivationTime(1.9f);
        // Slides back and forth across where the tumbler lands.
        slider = body(0, crate, btVector3(-3, 0.4f, 0));
        slider->setCollisionFlags(slider->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        slider->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(slider.get());
    }
    ~Scene() {
        world.removeRigidBody(slider.get());
        world.removeRigidBody(floater.get());
        world.removeRigidBody(tumbler.get());
        world.removeCollisionObject(&zone);
        world.removeCollisionObject(&ground);
    }

    void step(int n) {
        const btScalar x = -3 + 6 * btFabs(btSin(btScalar(n) * 0.01f));
        slider->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.4f, 0)));
        world.stepSimulation(1.0f / 240, 0, 1.0f / 240);
    }
};

bool sameBody(const btRigidBody& a, const btRigidBody& b) {
    const btScalar ta = a.getDeactivationTime(), tb = b.getDeactivationTime();
    return std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)) == 0 &&
           std::memcmp(&a.getLinearVelocity(), &b.getLinearVelocity(), 12) == 0 &&
           std::memcmp(&a.getAngularVelocity(), &b.getAngularVelocity(), 12) == 0 &&
           a.getActivationState() == b.getActivationState() && std::memcmp(&ta, &tb, 4) == 0;
}

class LoneBodiesSolved : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LoneBodiesSolved, AsBulletsOwnSolverToTheBit) {
    const SolveCase& c = GetParam();
    Scene<btDiscreteDynamicsWorld> bullets(c);
    Scene<LoneWorld> ours(c);
    for (int n = 0; n < 1200; ++n) {
        bullets.step(n);
        ours.step(n);
        ASSERT_TRUE(sameBody(*bullets.tumbler, *ours.tumbler)) << "tumbler, step " << n;
        ASSERT_TRUE(sameBody(*bullets.floater, *ours.floater)) << "floater, step " << n;
    }
    EXPECT_GT(ours.world.lone, 150) << "the tumbler's flight and the floater's drift";
    EXPECT_GT(ours.world.shared, 150) << "the tumbler on the ground, the slider pushing it";
    EXPECT_EQ(ours.floater->getActivationState(), ISLAND_SLEEPING);
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, LoneBodiesSolved,
    ::testing::Values(SolveCase{"GyroscopicBody", BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY, true},
                      SolveCase{"GyroscopicWorld", BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD, true},
                      SolveCase{"GyroscopicExplicit", BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT, true},
                      SolveCase{"NoGyroscopic", 0, true},
                      SolveCase{"NoSplitImpulse", BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lone_bodies_test
