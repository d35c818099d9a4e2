#include <engine/physics/detail/LoneBodies.h>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

namespace {

// Bullet's solver takes a body with no mass that is not kinematic as the fixed world.
bool fixedForLoneSolve(const btCollisionObject& o) {
    const btRigidBody* body = btRigidBody::upcast(&o);
    return !(body && (body->getInvMass() != 0 || body->isKinematicObject()));
}

// Whether the solver would be handed lone bodies only, with no contact and no joint.
bool onlyLoneBodies(btDiscreteDynamicsWorld& world, btCollisionObject* const* bodies, int count) {
    if (world.getNumConstraints() != 0 || !world.getSimulationIslandManager()->getSplitIslands())
        return false;
    for (int i = 0; i < count; ++i) {
        const btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (bodies[i]->getIslandTag() != i || !body || body->getInvMass() == 0) return false;
    }
    // A manifold the solver would take must hold no contact and lie between a lone body and
    // something fixed: Bullet sets up nothing for it but a fixed body of its own, which it never
    // writes back. A kinematic body's velocities it would write back.
    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!dispatcher->needsResponse(a, b)) continue;
        if (m->getNumContacts() != 0) return false;
        const bool fixedA = fixedForLoneSolve(*a);
        if (fixedA == fixedForLoneSolve(*b)) return false;
        if ((fixedA ? b : a)->isStaticOrKinematicObject()) return false;
    }
    return true;
}

// Bullet's island pass over lone bodies: an island whose body is neither awake nor kept awake
// goes to sleep; then a kinematic body wakes what it has a manifold with.
void markSleepAndWake(btDiscreteDynamicsWorld& world, btCollisionObject* const* bodies, int count) {
    for (int i = 0; i < count; ++i) {
        const int state = bodies[i]->getActivationState();
        if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION)
            bodies[i]->setActivationState(ISLAND_SLEEPING);
    }
    const bool onlyTouching = world.getDispatchInfo().m_deterministicOverlappingPairs;
    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (onlyTouching && m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING &&
            b->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING &&
            a->hasContactResponse())
            b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING &&
            b->hasContactResponse())
            a->activate();
    }
}

// What Bullet's solver does to an awake body with no contact and no joint: its velocities take
// the substep's force and torque (after the solver's zero corrections, added as Bullet adds
// them: a -0 becomes 0), and its pose is written back as it was.
void applyLoneForces(btRigidBody& body, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    const btTransform pose = body.getWorldTransform();
    const btVector3 push = body.getTotalForce() * body.getInvMass() * dt;
    btVector3 turn = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    const int flags = body.getFlags();
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
        turn -= body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                body.getInvInertiaTensorWorld() * dt;
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
        turn += body.computeGyroscopicImpulseImplicit_World(dt);
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
        turn += body.computeGyroscopicImpulseImplicit_Body(dt);
    const btVector3 none(0, 0, 0);
    btVector3 linear = body.getLinearVelocity();
    btVector3 angular = body.getAngularVelocity();
    linear += none;
    angular += none;
    body.setLinearVelocity(linear + push);
    body.setAngularVelocity(angular + turn);
    if (info.m_splitImpulse) body.setWorldTransform(pose);
    body.setCompanionId(-1);
}

} // namespace

bool solveLoneBodies(btDiscreteDynamicsWorld& world, btCollisionObject* const* bodies, int count,
                     const btContactSolverInfo& info) {
    if (!onlyLoneBodies(world, bodies, count)) return false;
    markSleepAndWake(world, bodies, count);
    for (int i = 0; i < count; ++i)
        if (bodies[i]->isActive()) applyLoneForces(*btRigidBody::upcast(bodies[i]), info);
    return true;
}

} // namespace engine::detail
