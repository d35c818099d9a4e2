// Ray queries against the world, and their answers in the game's terms.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/RayCollector.h>

namespace engine {

using namespace detail;

// --- Queries --------------------------------------------------------------------------------

bool PhysicsWorld::rayClosest(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                              const BodyProxy* ignoreBody, RayHit& hit) {
    RayCollector cb;
    cb.from = from;
    cb.to = to;
    cb.ignoreTriggers = ignoreTriggers;
    cb.ignoreBody = ignoreBody;
    m_world->rayTest(from, to, cb);
    // On a miss the caller's `hit` stays untouched.
    if (!cb.found) return false;
    hit = cb.closest;
    return true;
}

void PhysicsWorld::rayAll(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                          std::vector<RayHit>& hits) {
    RayCollector cb;
    cb.from = from;
    cb.to = to;
    cb.all = true;
    cb.ignoreTriggers = ignoreTriggers;
    m_world->rayTest(from, to, cb);
    // Appends without sorting, so one list can gather the hits of several worlds;
    // Physics::raycastAll sorts it afterwards.
    hits.insert(hits.end(), cb.hits.begin(), cb.hits.end());
}

RaycastHit PhysicsWorld::toRaycastHit(const RayHit& h, float length) {
    RaycastHit out;
    out.collider = h.collider;
    out.point = toVec(h.point);
    out.normal = toVec(h.normal);
    // `length` must be that of the ray actually traced: a fraction of 0.25 on a ray of 40 gives a
    // distance of 10.
    out.distance = h.fraction * length;
    if (h.collider) {
        out.rigidbody = h.collider->attachedRigidbody();
        // A collider attached to a rigidbody answers with the body's transform, which may belong
        // to a parent object.
        out.transform = out.rigidbody ? &out.rigidbody->transform() : &h.collider->transform();
    }
    return out;
}

} // namespace engine
