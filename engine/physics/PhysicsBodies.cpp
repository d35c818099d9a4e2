// Components joining and leaving a physics world, and the rigidbody operations that move a
// body in Bullet at once rather than at the next sync.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/BodyPoses.h>

#include <algorithm>

namespace engine {

using namespace detail;

// --- Joining and leaving --------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (c.m_proxy.p) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &c;
    p->transform = &c.transform();
    p->slot = c.lifeSlot();
    // Serials only grow, and gatherContacts puts the lower one first in a pair's key: colliders 3
    // and 7 give {3, 7} whichever Bullet lists first.
    p->serial = ++m_serial;
    c.m_proxy.p = p.get();
    m_colliders.push_back(std::move(p));
    // m_stillChecks runs parallel to m_colliders, entry for entry, so both must grow and shrink
    // together.
    m_stillChecks.push_back({&c.transform(), StillCheck::kEverySync});
}

void PhysicsWorld::remove(Collider& c) {
    ColliderProxy* p = c.m_proxy.p;
    if (!p) return;
    c.m_proxy.p = nullptr;
    // Pairs hold raw proxy pointers that queueReports follows, so they go before the proxy does.
    // As the last step's pairs go too, removing a collider inside a trigger queues no exit report.
    dropPairs(p);
    for (auto& w : m_wheels)
        if (w->ground == &c) w->ground = nullptr;
    detach(*p, true);
    auto it =
        std::find_if(m_colliders.begin(), m_colliders.end(), [p](auto& q) { return q.get() == p; });
    if (it != m_colliders.end()) {
        // The offset has to be taken before m_colliders.erase invalidates the iterator.
        m_stillChecks.erase(m_stillChecks.begin() + (it - m_colliders.begin()));
        m_colliders.erase(it);
    }
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.m_proxy) return;
    auto b = std::make_unique<BodyProxy>();
    b->world = this;
    b->rb = &rb;
    b->slot = rb.lifeSlot();
    b->compound = std::make_unique<btCompoundShape>();
    // Without Bullet's additional damping: the stepped world's motion forecast counts on it (see
    // SteppedWorld.cpp).
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr,
                                                  b->compound.get(), btVector3(1, 1, 1));
    // Bullet treats zero mass as immovable, so the floor above matters: a mass of 0 becomes 0.001.
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    // ownerOf and proxyOf check this tag before casting the user pointer, so the two must be set
    // together.
    b->body->setUserIndex(kBodyTag);
    b->body->setWorldTransform(poseOf(rb.transform()));
    b->body->setLinearVelocity(bt(rb.m_velocity));
    b->body->setAngularVelocity(bt(rb.m_angularVelocity));
    rb.m_proxy = b.get();
    m_bodies.push_back(std::move(b));
    m_reresolve = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    BodyProxy* b = rb.m_proxy;
    if (!b) return;
    // Saved while the Bullet body still exists; add() gives these velocities to the new body if
    // the component joins again.
    rb.m_velocity = toVec(b->body->getLinearVelocity());
    rb.m_angularVelocity = toVec(b->body->getAngularVelocity());
    rb.m_proxy = nullptr;
    removeBodyFromWorld(*b);
    // Its colliders become static, or parts of a body further up, at the next sync.
    for (auto* list : {&b->children, &b->followers})
        for (ColliderProxy* c : *list) {
            // With its pairs forgotten, a collider that touches the same thing again is reported
            // as a fresh enter.
            dropPairs(c);
            if (c->object) {
                // The world holds a plain pointer to the object, so it is taken out before reset
                // destroys it.
                m_world->removeCollisionObject(c->object.get());
                c->object.reset();
            }
            c->body = nullptr;
            c->childIndex = -1;
            c->pending = true;
        }
    for (WheelProxy* w : b->wheels) {
        w->body = nullptr;
        w->pending = true;
    }
    // A wheel lane of another body may name this one as its ground, and the pointer would dangle
    // once the proxy is erased below.
    for (auto& other : m_bodies)
        for (WheelLane& w : other->wheelLanes)
            if (w.groundBody == b->body.get()) w.groundBody = nullptr;
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [b](auto& q) { return q.get() == b; });
    if (it != m_bodies.end()) m_bodies.erase(it);
    m_reresolve = true;
}

void PhysicsWorld::add(WheelCollider& w) {
    if (w.m_proxy) return;
    auto p = std::make_unique<WheelProxy>();
    p->world = this;
    p->wheel = &w;
    p->slot = w.lifeSlot();
    w.m_proxy = p.get();
    m_wheels.push_back(std::move(p));
}

void PhysicsWorld::remove(WheelCollider& w) {
    WheelProxy* p = w.m_proxy;
    if (!p) return;
    w.m_proxy = nullptr;
    // Null if the wheel has no body, as after its Rigidbody was removed.
    if (p->body) {
        std::erase(p->body->wheels, p);
        std::erase(p->body->wheelComponents, &w);
    }
    auto it = std::find_if(m_wheels.begin(), m_wheels.end(), [p](auto& q) { return q.get() == p; });
    if (it != m_wheels.end()) m_wheels.erase(it);
}
// --- Rigidbody operations -------------------------------------------------------------------

void PhysicsWorld::setCenterOfMass(BodyProxy& b, const Vec3& com) {
    if (!b.inWorld || b.dirty) return; // the next rebuild takes the new centre
    if (b.direct) {
        // Off centre, the shape needs its compound.
        rebuildBody(b);
        return;
    }
    // Bullet's body origin is the centre of mass. The object's pose and the old centre are read
    // before anything changes, because the object must stay put while that origin moves.
    const btTransform objPose = b.objectPose();
    const btVector3 oldCom = b.body->getWorldTransform().getOrigin();
    b.com = com;
    for (ColliderProxy* c : b.children) {
        btTransform t = c->local;
        // c->local stays relative to the object, and only the compound's copy is shifted: a part
        // at height 1 with the centre at 0.4 sits at 0.6.
        t.setOrigin(t.getOrigin() - bt(com));
        // Passing false puts off the compound's bounds, which are worked out once after the loop.
        b.compound->updateChildTransform(c->childIndex, t, false);
    }
    b.compound->recalculateLocalAabb();
    const btTransform comPose = objPose * offset(com);
    const btVector3 w = b.body->getAngularVelocity();
    // The velocity is that of the centre, so a spinning body needs it restated for the new point.
    // With spin (0, 2, 0) and a centre moved by (1, 0, 0), the cross product adds (0, 0, -2).
    b.body->setLinearVelocity(b.body->getLinearVelocity() + w.cross(comPose.getOrigin() - oldCom));
    b.body->setWorldTransform(comPose);
    b.body->setInterpolationWorldTransform(comPose);
    m_world->updateSingleAabb(b.body.get());
}

// Moves the body at once and leaves it at rest, dropping its velocities and gathered forces.
void PhysicsWorld::placeBody(BodyProxy& b, const Vec3& position, const Quat& rotation) {
    Transform& t = b.rb->transform();
    t.setPosition(position);
    t.setRotation(rotation);
    // The body goes to its centre, not the object's origin: an unturned object at (10, 0, 0) with
    // its centre at (0, 0.5, 0) puts it at (10, 0.5, 0).
    const btTransform comPose = poseOf(t) * offset(b.com);
    b.body->setWorldTransform(comPose);
    b.body->setInterpolationWorldTransform(comPose);
    // The world-space inertia depends on rotation, and setWorldTransform does not refresh it.
    b.body->updateInertiaTensor();
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->clearForces();
    b.kinematicMove = false;
    if (b.inWorld) {
        m_world->updateSingleAabb(b.body.get());
        // A sleeping body would otherwise hang where it was placed, since Bullet does not move
        // sleeping bodies.
        if (!b.kinematic) b.body->activate(true);
    }
    // Read after both setters, so it is the version of the pose Bullet was just given.
    b.writtenVersion = t.version();
    updateFollowers(b);
}

} // namespace engine
