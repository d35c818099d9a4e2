// Bullet's world with its per-substep walks over every object replaced by walks over what can
// move (see detail/SteppedWorld.h). Each replacement does what Bullet's own does for the objects
// it visits, in the same order, and leaves the others as Bullet's would leave them.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/LoneBodies.h>
#include <engine/physics/detail/SteppedWorld.h>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

// The simulation islands (which awake bodies touch which), worked out over the world's dynamic
// bodies only. Still and kinematic objects never join an island: Bullet's own manager only
// resets their marks each substep to what they already are.
class BodyIslands final : public btSimulationIslandManager {
public:
    // The world's bodies that are not still (during a step, those its passes act on, which
    // keeps every dynamic one).
    explicit BodyIslands(const btAlignedObjectArray<btRigidBody*>& moving) : m_moving(&moving) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        m_bodies.clear();
        for (int i = 0; i < m_moving->size(); ++i)
            if (!(*m_moving)[i]->isStaticOrKinematicObject()) m_bodies.push_back((*m_moving)[i]);
        // In the world's order, as Bullet numbers them (one body, the bus alone, is in order).
        if (m_bodies.size() > 1)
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
        // Bullet joins the islands of two objects overlapping that are neither still, kinematic
        // nor triggers; every such object of the physics world is one of these bodies, so it
        // takes two of them.
        if (index > 1) findUnions(dispatcher, world);
    }

    // This substep's dynamic bodies, in the world's order (as their islands are numbered).
    const std::vector<btCollisionObject*>& bodies() const { return m_bodies; }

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
    const btAlignedObjectArray<btRigidBody*>* m_moving;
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
        m_islands =
            new (btAlignedAlloc(sizeof(BodyIslands), 16)) BodyIslands(m_nonStaticRigidBodies);
        m_islandManager = m_islands;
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
    // Bodies join and leave between steps, while the world's list of them is whole (see
    // stepSimulation): no contact or tick callback of Bullet's is set to do it during one.
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        assert(!m_stepping);
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        markStill(body);
    }
    void addRigidBody(btRigidBody* body) override {
        assert(!m_stepping);
        btDiscreteDynamicsWorld::addRigidBody(body);
        markStill(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        assert(!m_stepping);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

    // Bullet's forecast of where each dynamic body will be, after damping its velocities by
    // (1 - damping) to the power of the step. The physics world's bodies carry no damping (drag
    // is the engine's own) and none of Bullet's additional damping, and 1 to any power is exactly
    // 1: their velocities would only be multiplied by 1.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0)
                body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    // Bullet sweeps a body ahead for the contacts it will meet only where its continuous
    // collision is on (a fast single-shape body); for the others its forecast of the body's
    // motion goes unused, and all it does to them is set their hit fraction to 1.
    void createPredictiveContacts(btScalar timeStep) override {
        // (Bullet's release of last substep's, a profiled no-op when there were none.)
        if (m_predictiveManifolds.size() > 0) releasePredictiveContacts();
        m_swept.resize(0);
        const bool continuous = getDispatchInfo().m_useContinuous;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (continuous && body->getCcdSquareMotionThreshold() != 0)
                m_swept.push_back(body);
            else
                body->setHitFraction(1);
        }
        if (m_swept.size() > 0)
            createPredictiveContactsInternal(&m_swept[0], m_swept.size(), timeStep);
    }

    // Most substeps every awake body is alone and touches nothing that pushes back (see
    // detail/LoneBodies.h): the solver's pass is done without setting up Bullet's solver.
    void solveConstraints(btContactSolverInfo& info) override {
        const std::vector<btCollisionObject*>& bodies = m_islands->bodies();
        if (solveLoneBodies(*this, bodies.data(), static_cast<int>(bodies.size()), info)) {
            m_sortedConstraints.resize(0); // as Bullet leaves it with no joints
            return;
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

    // Bullet's passes over the moving bodies (gravity, the motion forecast and integration, the
    // sleep clock, the motion states, the forces cleared) walk every body that is not still,
    // and the traffic's cars are most of those: kinematic and never let to sleep, a pass only
    // sets their hit fraction to the 1 it already is. For the step, the passes are handed the
    // list without such cars, in the same order, and the whole list is put back after it.
    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override {
        const int count = m_nonStaticRigidBodies.size();
        if (count == 0)
            return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
        // Copied as the pointers they are: the array's own copy goes element by element.
        btRigidBody** bodies = &m_nonStaticRigidBodies[0];
        m_everyBody.resize(count);
        std::memcpy(&m_everyBody[0], bodies, sizeof(btRigidBody*) * static_cast<size_t>(count));
        btRigidBody* const* every = &m_everyBody[0];
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (!passesLeaveAlone(*every[i])) bodies[kept++] = every[i];
        m_nonStaticRigidBodies.resize(kept);
        m_stepping = true;
        const int steps =
            btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
        m_stepping = false;
        m_nonStaticRigidBodies.resize(count);
        std::memcpy(&m_nonStaticRigidBodies[0], &m_everyBody[0],
                    sizeof(btRigidBody*) * static_cast<size_t>(count));
        return steps;
    }

private:
    // A kinematic body kept awake for good, with no force on it and its hit fraction 1: gravity
    // and integration skip kinematic bodies, the sleep clock skips bodies kept awake, and a
    // kinematic body's motion state is never told its pose.
    static bool passesLeaveAlone(const btRigidBody& body) {
        if (!body.isKinematicObject() || body.getActivationState() != DISABLE_DEACTIVATION)
            return false;
        // Looked at as bits, every car every substep: a hit fraction of exactly 1, no force and no
        // torque (a -0 or a stray fourth lane only keeps a car among those the passes visit).
        std::uint32_t hit;
        std::uint64_t force[2], torque[2];
        const btScalar fraction = body.getHitFraction();
        std::memcpy(&hit, &fraction, sizeof hit);
        std::memcpy(force, &body.getTotalForce(), sizeof force);
        std::memcpy(torque, &body.getTotalTorque(), sizeof torque);
        return hit == kOneBits && (force[0] | force[1] | torque[0] | torque[1]) == 0;
    }
    static constexpr std::uint32_t kOneBits = 0x3f800000; // 1.0f

    static void markStill(btCollisionObject* o) {
        if (!o->isStaticOrKinematicObject()) return;
        o->setIslandTag(-1);
        o->setCompanionId(-2);
    }

    PhysicsWorld* m_owner;
    BodyIslands* m_islands; // the world's island manager
    // The world's list of bodies that are not still, kept aside while a step runs.
    btAlignedObjectArray<btRigidBody*> m_everyBody;
    bool m_stepping = false;
    // This substep's bodies swept ahead for contacts.
    btAlignedObjectArray<btRigidBody*> m_swept;
};

} // namespace

std::unique_ptr<btDiscreteDynamicsWorld>
makeSteppedWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config) {
    return std::make_unique<SteppedWorld>(owner, dispatcher, broadphase, solver, config);
}

} // namespace engine::detail
