// The physics world itself: its Bullet world, which groups may meet, and the world's gravity.
// The rest of it lives beside this file: PhysicsBodies.cpp (joining, leaving and moving bodies
// by hand), PhysicsBuilding.cpp (shapes, compounds and masses), PhysicsStep.cpp (sync and the
// step), PhysicsContacts.cpp (contacts and their reports), PhysicsQueries.cpp (rays),
// PhysicsControllers.cpp (character capsules) and WheelGround.cpp (the wheels' ground probes).

#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/BodyPoses.h>
#include <engine/physics/detail/BroadphaseBounds.h>
#include <engine/physics/detail/MeshContacts.h>
#include <engine/physics/detail/PartContacts.h>
#include <engine/physics/detail/SteppedWorld.h>
#include <engine/physics/detail/TriggerOverlaps.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>
#include <typeinfo>

namespace engine {

using namespace detail;

namespace {

// Pairs of groups that may meet, and no pair of parts of one body.
struct GroupFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const BodyProxy* b0 =
            PhysicsWorld::ownerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const BodyProxy* b1 =
            PhysicsWorld::ownerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !(b0 && b0 == b1);
    }
};

// Contact manifolds and pair algorithms each world keeps ready (see the constructor).
constexpr int kPoolSize = 256;

// A gliding car's place in the broadphase reaches this many steps of its glide ahead.
constexpr btScalar kReachSteps = 12;

bool within(const btVector3& lo, const btVector3& hi, const btVector3& min, const btVector3& max) {
    return min.x() <= lo.x() && min.y() <= lo.y() && min.z() <= lo.z() && hi.x() <= max.x() &&
           hi.y() <= max.y() && hi.z() <= max.z();
}

// The farthest a point of the body's shape can be from its centre: the distance of the shape's
// bounding sphere plus its radius.
btScalar shapeReach(BodyProxy& b, const btCollisionShape& shape) {
    // A box's bounding sphere follows from its size and margin alone; most moving bodies are
    // one box, the same from step to step.
    const bool box = typeid(shape) == typeid(btBoxShape);
    if (box) {
        const auto& boxShape = static_cast<const btBoxShape&>(shape);
        const btScalar margin = boxShape.getMargin();
        if (b.reachBoxKnown &&
            std::memcmp(&boxShape.getHalfExtentsWithoutMargin(), &b.reachBox, sizeof(btVector3)) ==
                0 &&
            std::memcmp(&margin, &b.reachBoxMargin, sizeof margin) == 0)
            return b.reachOfBox;
        b.reachBox = boxShape.getHalfExtentsWithoutMargin();
        b.reachBoxMargin = margin;
    }
    btVector3 centre;
    btScalar radius;
    shape.getBoundingSphere(centre, radius);
    const btScalar reach = centre.length() + radius;
    b.reachBoxKnown = box;
    b.reachOfBox = reach;
    return reach;
}

// The angle a gliding body turns through this step.
btScalar glideTurn(BodyProxy& b) {
    // A car driving straight glides between the same two rotations step after step.
    if (!b.turnKnown ||
        std::memcmp(&b.kinematicFromRotation, &b.turnFrom, sizeof(btQuaternion)) != 0 ||
        std::memcmp(&b.kinematicToRotation, &b.turnTo, sizeof(btQuaternion)) != 0) {
        b.turnFrom = b.kinematicFromRotation;
        b.turnTo = b.kinematicToRotation;
        b.turn = b.kinematicFromRotation.angleShortestPath(b.kinematicToRotation);
        b.turnKnown = true;
    }
    return b.turn;
}

} // namespace

int detail::maskOf(int group) {
    switch (group) {
    case kDynamic:
        return kDynamic | kStatic | kKinematic | kStaticTrigger | kController | kMovingTrigger;
    case kStatic:
        return kDynamic | kMovingTrigger;
    case kKinematic:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
        return kDynamic | kKinematic | kController | kMovingTrigger;
    case kController:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kMovingTrigger:
        return kDynamic | kStatic | kKinematic | kStaticTrigger | kController | kMovingTrigger;
    }
    return 0;
}

btTransform BodyProxy::objectPose() const {
    return body->getWorldTransform() * offset(-com);
}

// --- World ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
    : m_system(&system), m_scene(&scene) {
    // Bullet sets aside room for 4096 contact manifolds and as many pair algorithms in every
    // world, megabytes written through each time a scene loads; a level keeps a few dozen of
    // each at most, and past the pool Bullet takes more from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    useMeshContacts(*m_dispatcher);
    usePartContacts(*m_dispatcher);
    useTriggerOverlaps(*m_dispatcher);
    std::unique_ptr<btDbvtBroadphase> broadphase = makeTreeBroadphase();
    // The tree of still things is built once, as a level loads. Each time a still collider is
    // moved by hand (a passenger's zone, a door), Bullet would go on to rebuild a hundredth of
    // that whole tree every substep for a hundred substeps: one node a substep is enough for a
    // tree that hardly changes.
    broadphase->m_fupdates = 0;
    m_broadphase = std::move(broadphase);
    m_filter = std::make_unique<GroupFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = makeSteppedWorld(*this, m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                               m_config.get());
    // Static things are moved by hand (and their bounds updated then), so only moving bodies
    // need new bounds every substep (see detail/SteppedWorld.h).
    m_world->setForceUpdateAllAabbs(false);
    // Bullet splits off the push-out only for penetrations deeper than this threshold, so at
    // -1e30 it never does: every overlap is pushed apart by the velocity solver, which gives
    // the bodies some speed out of each other. The vehicles' tuning and their tests were made
    // with it so; raising it would change how every level drives.
    m_world->getSolverInfo().m_splitImpulsePenetrationThreshold = -1e30f;
    setGravity(system.gravity());
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : m_colliders) {
        if (p->object) m_world->removeCollisionObject(p->object.get());
        if (p->slot->target) p->collider->m_proxy.p = nullptr;
    }
    for (auto& b : m_bodies) {
        removeBodyFromWorld(*b);
        if (b->slot->target) b->rb->m_proxy = nullptr;
    }
    for (auto& w : m_wheels)
        if (w->slot->target) w->wheel->m_proxy = nullptr;
    m_wheels.clear();
    m_bodies.clear();
    m_colliders.clear();
    m_retiredShapes.clear();
}

void PhysicsWorld::setBounds(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi) {
    // The world's broadphase is the tree broadphase made in the constructor.
    setProxyBounds(static_cast<btDbvtBroadphase&>(*m_broadphase), proxy, lo, hi,
                   m_dispatcher.get());
}

void PhysicsWorld::updateMovingBounds() {
    for (auto& b : m_bodies) {
        if (!b->inWorld) continue;
        if (!b->kinematic) {
            if (b->body->isActive()) updateDrivenBounds(*b);
        } else if (b->kinematicMove && b->glideBounded) {
            // The same bounds again: nothing to find, but the broadphase keeps it among the
            // moving proxies instead of shuffling it to its still ones and back every step.
            btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
            setBounds(proxy, proxy->m_aabbMin, proxy->m_aabbMax);
        } else if (b->kinematicMove) {
            // The bounds of the whole glide at once, so the broadphase takes in a moving car
            // once a step rather than every substep; the narrowphase still meets it where it
            // is in each substep.
            const btCollisionShape& shape = *b->body->getCollisionShape();
            btVector3 lo, hi, lo2, hi2;
            shape.getAabb(b->kinematicFrom, lo, hi);
            shape.getAabb(b->kinematicTo, lo2, hi2);
            lo.setMin(lo2);
            hi.setMax(hi2);
            // Turning, a point of the shape strays from the straight line between its two
            // poses by at most the turned arc.
            const btScalar grow = shapeReach(*b, shape) * glideTurn(*b) + gContactBreakingThreshold;
            const btVector3 margin(grow, grow, grow);
            lo -= margin;
            hi += margin;
            btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
            if (!within(lo, hi, b->reachMin, b->reachMax)) {
                // Out of the stretch the broadphase has it in: give it the road ahead too, as
                // far as it goes in kReachSteps steps, so the tree takes the car in anew only
                // now and then. The proxy itself keeps its tight bounds.
                const btVector3 ahead =
                    (b->kinematicTo.getOrigin() - b->kinematicFrom.getOrigin()) * kReachSteps;
                b->reachMin = lo;
                b->reachMax = hi;
                b->reachMin.setMin(lo + ahead);
                b->reachMax.setMax(hi + ahead);
                setBounds(proxy, b->reachMin, b->reachMax);
            }
            setBounds(proxy, lo, hi);
            b->glideBounded = true;
        }
    }
}

void PhysicsWorld::updateDrivenBounds(BodyProxy& b) {
    btRigidBody& body = *b.body;
    // The bounds Bullet gives it: where it is and where it was, with the contact margin.
    const btCollisionShape& shape = *body.getCollisionShape();
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                           gContactBreakingThreshold);
    btVector3 lo, hi, lo2, hi2;
    shape.getAabb(body.getWorldTransform(), lo, hi);
    shape.getAabb(body.getInterpolationWorldTransform(), lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    lo -= margin;
    hi += margin;
    // Bullet's world takes bounds this large for a body gone astray and stops simulating it.
    const bool sane = (hi - lo).length2() < btScalar(1e12);
    if (!within(lo, hi, b.reachMin, b.reachMax) && sane) {
        // Out of the stretch the broadphase's tree has it in: put it there with the way ahead
        // at its speed, so a fast bus is taken into the tree anew now and then rather than
        // every substep.
        const btVector3 ahead = body.getLinearVelocity() * (m_substep * kReachSteps);
        b.reachMin = lo;
        b.reachMax = hi;
        b.reachMin.setMin(lo + ahead);
        b.reachMax.setMax(hi + ahead);
        setBounds(body.getBroadphaseHandle(), b.reachMin, b.reachMax);
    }
    // These are the bounds Bullet's world would work out for it again (its margin taken off
    // each pose's bounds before they are joined, which comes to the same numbers), so the
    // broadphase is given them directly.
    if (sane && m_world->getDispatchInfo().m_useContinuous && !body.isStaticOrKinematicObject())
        setBounds(body.getBroadphaseHandle(), lo, hi);
    else
        m_world->updateSingleAabb(&body);
}

void PhysicsWorld::saveKinematicVelocities(btScalar timeStep) {
    for (auto& b : m_bodies) {
        if (!b->inWorld || !b->kinematic) continue;
        btRigidBody& body = *b->body;
        if (body.getActivationState() == ISLAND_SLEEPING) continue;
        const btTransform& now = body.getWorldTransform();
        const btTransform& before = body.getInterpolationWorldTransform();
        const bool unturned =
            std::memcmp(&now.getBasis(), &before.getBasis(), sizeof(btMatrix3x3)) == 0;
        if (unturned && b->unturnedKnown && timeStep != 0 && !body.getMotionState() &&
            std::memcmp(&now.getBasis(), &b->unturnedBasis, sizeof(btMatrix3x3)) == 0) {
            // Most of the traffic drives straight or waits: Bullet's velocity from the two poses,
            // its turn (a matrix inverted, a rotation taken out of it) known from before.
            const btVector3 linear = (now.getOrigin() - before.getOrigin()) / timeStep;
            body.setLinearVelocity(linear);
            body.setAngularVelocity(b->unturnedAngular);
            body.setInterpolationLinearVelocity(linear);
            body.setInterpolationAngularVelocity(b->unturnedAngular);
            body.setInterpolationWorldTransform(now);
            continue;
        }
        b->unturnedKnown = unturned;
        b->unturnedBasis = now.getBasis();
        body.saveKinematicState(timeStep);
        b->unturnedAngular = body.getAngularVelocity();
    }
}

void PhysicsWorld::setGravity(const Vec3& g) {
    m_world->setGravity(bt(g));
    m_gravityMagnitude = glm::length(g);
    for (auto& b : m_bodies)
        if (b->inWorld && b->gravity && !b->kinematic) {
            b->body->setGravity(bt(g));
            b->body->activate(true);
        }
}

} // namespace engine
