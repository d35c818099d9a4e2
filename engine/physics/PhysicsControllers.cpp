// The world's side of character controllers: sweeping a capsule, pushing it out of what it
// overlaps, and placing it where its transform is.

#include <engine/physics/PhysicsWorld.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine {

using namespace detail;

// --- Character controllers ------------------------------------------------------------------

namespace {
// Keeps the nearest surface that blocks a sweep. The caller sets `self`, so the capsule cannot hit
// itself, and `dir`, the unit direction of motion that the normals are tested against.
struct SweepCollector final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 dir;
    int child = -1;
    SweepCollector(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Returning before the base call leaves the closest fraction as it was, so a blocking surface
    // farther along can still be taken.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Surfaces the capsule moves away from or along do not stop it.
        if (n.dot(dir) > -1e-4f) return 1;
        // Noted together with the hit the base class stores, since colliderOf needs both the
        // object and this index; -1 means no part was reported.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
} // namespace

bool PhysicsWorld::sweepController(CharacterController& cc, const btVector3& from,
                                   const btVector3& to, SweepHit& hit) {
    ColliderProxy* p = cc.m_proxy.p;
    // A move under a millionth of a unit is no sweep: its direction, normalized below, would be
    // meaningless.
    if (!p || !p->object || (to - from).length2() < 1e-12f) return false;
    SweepCollector cb(from, to);
    cb.self = p->object.get();
    cb.dir = (to - from).normalized();
    const auto* shape = static_cast<const btConvexShape*>(p->shape.get());
    // Both ends have identity rotation, so the capsule stays upright whatever the transform's
    // rotation.
    m_world->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.hasHit()) return false;
    hit.collider = colliderOf(cb.m_hitCollisionObject, cb.child);
    hit.point = cb.m_hitPointWorld;
    hit.normal = cb.m_hitNormalWorld;
    if (hit.normal.length2() > 0) hit.normal.normalize();
    hit.fraction = cb.m_closestHitFraction;
    // A hit whose collider cannot be found counts as none, though `hit` has been written by then.
    return hit.collider != nullptr;
}

// Makes up to three passes, each moving the capsule out of the one contact that needs the largest
// push, since leaving one surface may press it into another. The object stays where it was last
// tested; controllerMoved puts it at its transform.
btVector3 PhysicsWorld::recoverController(CharacterController& cc, btVector3 pos, btScalar gap) {
    ColliderProxy* p = cc.m_proxy.p;
    if (!p || !p->object) return pos;
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        btScalar gap = 0, need = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self &&
                   !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // With a gap of 0.05, an overlap of 0.02 (distance -0.02) needs a push of 0.07, and a
            // surface 0.05 away needs none.
            const btScalar n = gap - cp.getDistance();
            if (n <= need) return 0;
            need = n;
            // Bullet's normal points at the first object; turn it towards the capsule.
            push =
                (w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * n;
            return 0;
        }
    };
    for (int i = 0; i < 3; ++i) {
        // contactTest reads the pose from the object itself, so each pass must place it first.
        p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        Deepest cb;
        cb.self = p->object.get();
        cb.gap = gap;
        // Surfaces nearer than the gap must be reported too, not just those already overlapped.
        cb.m_closestDistanceThreshold = gap;
        m_world->contactTest(p->object.get(), cb);
        if (cb.need < 1e-4f) break;
        pos += cb.push;
    }
    return pos;
}

void PhysicsWorld::controllerMoved(CharacterController& cc) {
    ColliderProxy* p = cc.m_proxy.p;
    if (!p || !p->object) return;
    p->object->setWorldTransform(colliderPose(cc));
    m_world->updateSingleAabb(p->object.get());
    // Marks this transform version as seen, so the next sync does not take the move for a new one.
    p->seenVersion = cc.transform().version();
}

} // namespace engine
