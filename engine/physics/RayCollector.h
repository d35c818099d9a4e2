#pragma once
// Ray tests against the world's objects, internal to the physics layer: the collector that
// Bullet's ray test calls back for each object whose bounds the ray crosses, which answers boxes
// and spheres exactly itself and leaves other shapes to Bullet. The wheels' ground probes call it
// directly for the few objects near a vehicle.

#include <engine/physics/PhysicsWorld.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {

// The exact ray against a box or a sphere. Bullet's ray against a convex shape is an iterative
// approximation: off by millimetres (a wheel resting on the ground would show it), and against
// a very large box (a 2 km ground) it can miss altogether. A ray starting inside misses.
inline bool rayBox(const btVector3& half, const btTransform& pose, const btVector3& from,
                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    // The ray in the box's frame (the basis transposed).
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 a = (from - pose.getOrigin()) * basis;
    const btVector3 d = (to - from) * basis;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

inline bool raySphere(btScalar radius, const btVector3& centre, const btVector3& from,
                      const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from, m = from - centre;
    const btScalar a = d.length2(), b = m.dot(d), c = m.length2() - radius * radius;
    if (c <= 0 || a <= 0) return false;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (m + d * t).normalized();
    return true;
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    bool all = false;
    bool ignoreTriggers = false;
    const BodyProxy* ignoreBody = nullptr;
    // The closest hit so far; every hit in `all` mode.
    mutable bool found = false;
    mutable PhysicsWorld::RayHit closest;
    mutable std::vector<PhysicsWorld::RayHit> hits;

    // Whether the ray meets `o` at all: triggers and the body it is cast from may be left out.
    bool admits(const btCollisionObject* o) const {
        if (ignoreTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return !(ignoreBody && PhysicsWorld::ownerOf(o) == ignoreBody);
    }

    // True where Bullet is to test the shape; boxes, spheres and a compound's parts are
    // answered here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!admits(o)) return false;
        const btCollisionShape* shape = o->getCollisionShape();
        if (!shape->isCompound()) return !exact(o, shape, o->getWorldTransform(), -1);
        // A body's parts, one by one: ours where we have an exact test, Bullet's otherwise.
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btTransform pose = o->getWorldTransform() * compound->getChildTransform(i);
            const btCollisionShape* part = compound->getChildShape(i);
            if (exact(o, part, pose, i)) continue;
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            btCollisionObjectWrapper wrap(nullptr, part, o, pose, -1, i);
            btCollisionWorld::rayTestSingleInternal(btTransform(btQuaternion::getIdentity(), from),
                                                    btTransform(btQuaternion::getIdentity(), to),
                                                    &wrap, single);
            if (single.hasHit()) offer(o, i, single.m_closestHitFraction, single.m_hitNormalWorld);
        }
        return false;
    }

    // Answers the ray for a box or a sphere itself; false leaves the shape to Bullet.
    bool exact(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
               int child) const {
        btScalar f;
        btVector3 n;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (rayBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), pose,
                       from, to, f, n))
                offer(o, child, f, n);
            return true;
        }
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            if (raySphere(static_cast<const btSphereShape*>(shape)->getRadius(), pose.getOrigin(),
                          from, to, f, n))
                offer(o, child, f, n);
            return true;
        }
        return false;
    }

    void offer(const btCollisionObject* o, int child, btScalar fraction, btVector3 normal) const {
        if (fraction > m_closestHitFraction) return;
        PhysicsWorld::RayHit h;
        h.object = o;
        h.collider = PhysicsWorld::colliderOf(o, child);
        h.fraction = fraction;
        if (normal.length2() > 0) normal.normalize();
        h.normal = normal;
        h.point = from.lerp(to, fraction);
        if (all) {
            hits.push_back(h);
            return;
        }
        const_cast<RayCollector*>(this)->m_closestHitFraction = fraction;
        const_cast<RayCollector*>(this)->m_collisionObject = o;
        closest = h;
        found = true;
    }

    // Shapes Bullet tests itself: capsules and triangle meshes.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* o = r.m_collisionObject;
        offer(o, o->getCollisionShape()->isCompound() ? child : -1, r.m_hitFraction,
              normalInWorld ? r.m_hitNormalLocal
                            : o->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

} // namespace engine::detail
