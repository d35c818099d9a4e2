// Bullet's world with its per-substep walks over every object replaced by walks over what can
// move (see detail/SteppedWorld.h). Each replacement does what Bullet's own does for the objects
// it visits, in the same order, and leaves the others as Bullet's would leave them.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/SteppedWorld.h>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

// The simulation islands (which awake bodies touch which), worked out over the world's dynamic
// bodies only. Still and kinematic objects never join an island: Bullet's own manager only
// resets their marks each substep to what they already are.
class BodyIslands final : public btSimulationIslandManager {
public:
    explicit BodyIslands(PhysicsWorld& owner) : m_owner(&owner) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        m_owner->dynamicObjects(m_bodies);
        // In the world's order, as Bullet numbers them.
        std::sort(m_bodies.begin(), m_bodies.end(), [](auto* a, auto* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        int index = 0;
        for (btCollisionObject* o : m_bodies) {
            o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* o : m_bodies) {
            o->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        }
    }

private:
    PhysicsWorld* m_owner;
    std::vector<btCollisionObject*> m_bodies;
};

class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_owner(&owner) {
        // Bullet's world owns its island manager and frees it as it was made.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(BodyIslands), 16)) BodyIslands(owner);
    }

    // Only the bounds of what can have moved since the last substep: awake dynamic bodies and
    // kinematic bodies gliding this step. Everything else (static solids, triggers, controller
    // capsules, bodies placed by hand) has its bounds refreshed where it is moved.
    void updateAabbs() override { m_owner->updateMovingBounds(); }
    // Bullet looks through every object of the world for the kinematic bodies; the physics
    // world has them at hand.
    void saveKinematicState(btScalar timeStep) override {
        m_owner->saveKinematicVelocities(timeStep);
    }
    // Bullet hands each awake body's pose to its motion state after every substep. The physics
    // world gives its bodies none (the step writes their poses back itself), so only a body that
    // has one is handed to Bullet's own update, which does nothing for the others.
    void synchronizeMotionStates() override {
        if (m_synchronizeAllMotionStates) {
            btDiscreteDynamicsWorld::synchronizeMotionStates();
            return;
        }
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
        }
    }
    // Still things are never numbered into an island; they carry the marks Bullet's own island
    // manager gives them, from the start.
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        markStill(o);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        markStill(body);
    }
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        markStill(body);
    }

private:
    static void markStill(btCollisionObject* o) {
        if (!o->isStaticOrKinematicObject()) return;
        o->setIslandTag(-1);
        o->setCompanionId(-2);
    }

    PhysicsWorld* m_owner;
};

} // namespace

std::unique_ptr<btDiscreteDynamicsWorld>
makeSteppedWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config) {
    return std::make_unique<SteppedWorld>(owner, dispatcher, broadphase, solver, config);
}

} // namespace engine::detail
