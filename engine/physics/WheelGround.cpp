// The wheels' ground probes: once per step, one ray down each wheel's suspension. Rather than
// asking the whole broadphase for every ray, each vehicle keeps the static solids near its
// wheels (found again when its probes leave that box or a static solid changes) and takes the
// moving solids whose bounds reach its probes; each ray is then tested against those few.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/RayCollector.h>
#include <engine/physics/WheelCollider.h>

#include <algorithm>

namespace engine {

using namespace detail;

namespace {

// How far the static ground cache reaches around a vehicle's probes, metres: a vehicle at
// motorway speed finds it again about every ten steps.
constexpr btScalar kGroundCacheReach = 4;
// Moving solids are taken on bounds this much wider, metres: their bounds are from before
// Bullet's last substep moved them.
constexpr btScalar kMovingSlack = 0.5f;

bool overlaps(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& p) {
    return lo.x() <= p.m_aabbMax.x() && hi.x() >= p.m_aabbMin.x() && lo.y() <= p.m_aabbMax.y() &&
           hi.y() >= p.m_aabbMin.y() && lo.z() <= p.m_aabbMax.z() && hi.z() >= p.m_aabbMin.z();
}

bool inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo,
            const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() &&
           hi.x() <= outerHi.x() && hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Collects the static solids (not triggers) whose bounds meet a box.
struct StaticSolids final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->isStaticObject() &&
            !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            out->push_back(o);
        return true;
    }
};

// The hit stands for a plane, facing up the suspension, for the step's substeps.
void takeGround(WheelProxy& p, WheelLane& lane, WheelBlock& block, int index,
                const PhysicsWorld::RayHit* hit) {
    block.probeHit[index] = hit ? 1 : 0;
    lane.groundBody = nullptr;
    if (!hit || !hit->collider) {
        p.ground = nullptr;
        p.groundSlot.reset();
    } else if (p.ground != hit->collider || p.groundSlot != hit->collider->lifeSlot()) {
        // The same ground as last step keeps its slot, sparing a count on every probe.
        p.ground = hit->collider;
        p.groundSlot = p.ground->lifeSlot();
    }
    lane.ground = p.ground;
    if (!hit) return;
    block.planePoint.set(index, toVec(hit->point));
    block.planeNormal.set(
        index, toVec(hit->normal.dot(p.rayFrom - p.rayTo) < 0 ? -hit->normal : hit->normal));
    if (hit->object->getUserIndex() == kBodyTag)
        lane.groundBody = const_cast<btRigidBody*>(btRigidBody::upcast(hit->object));
}

} // namespace

void PhysicsWorld::findGroundCandidates(BodyProxy& b, const btVector3& lo, const btVector3& hi) {
    if (b.groundVersion != m_staticVersion || !inside(lo, hi, b.groundMin, b.groundMax)) {
        const btVector3 reach(kGroundCacheReach, kGroundCacheReach, kGroundCacheReach);
        b.groundMin = lo - reach;
        b.groundMax = hi + reach;
        b.groundVersion = m_staticVersion;
        b.groundCache.clear();
        StaticSolids collect;
        collect.out = &b.groundCache;
        m_broadphase->aabbTest(b.groundMin, b.groundMax, collect);
    }
    m_groundCandidates.clear();
    for (const btCollisionObject* o : b.groundCache)
        if (overlaps(lo, hi, *o->getBroadphaseHandle())) m_groundCandidates.push_back(o);
    // The moving solids whose bounds reach the probes, in the order the world keeps them (which
    // decides between two grounds exactly as high).
    if (!m_movingGroundKnown) gatherMovingGround();
    const btVector3 slack(kMovingSlack, kMovingSlack, kMovingSlack);
    const btVector3 wideLo = lo - slack, wideHi = hi + slack;
    auto first = std::lower_bound(m_movingGround.begin(), m_movingGround.end(),
                                  wideLo.x() - m_movingGroundWidest,
                                  [](const MovingGround& g, btScalar x) { return g.lo.x() < x; });
    m_movingNear.clear();
    for (auto it = first; it != m_movingGround.end() && it->lo.x() <= wideHi.x(); ++it)
        if (it->body != &b && wideLo.x() <= it->hi.x() && wideLo.y() <= it->hi.y() &&
            wideHi.y() >= it->lo.y() && wideLo.z() <= it->hi.z() && wideHi.z() >= it->lo.z())
            m_movingNear.push_back(&*it);
    std::sort(m_movingNear.begin(), m_movingNear.end(),
              [](const MovingGround* a, const MovingGround* c) { return a->order < c->order; });
    for (const MovingGround* g : m_movingNear)
        m_groundCandidates.push_back(g->object);
}

void PhysicsWorld::gatherMovingGround() {
    m_movingGround.clear();
    m_movingGroundWidest = 0;
    auto take = [&](const btCollisionObject* o, const BodyProxy* body) {
        const btBroadphaseProxy& p = *o->getBroadphaseHandle();
        m_movingGround.push_back({p.m_aabbMin, p.m_aabbMax, o, body, m_movingGround.size()});
        m_movingGroundWidest = std::max(m_movingGroundWidest, p.m_aabbMax.x() - p.m_aabbMin.x());
    };
    for (auto& other : m_bodies)
        if (other->inWorld) take(other->body.get(), other.get());
    for (const btCollisionObject* o : m_controllers)
        take(o, nullptr);
    std::sort(m_movingGround.begin(), m_movingGround.end(),
              [](const MovingGround& a, const MovingGround& c) { return a.lo.x() < c.lo.x(); });
    m_movingGroundKnown = true;
}

void PhysicsWorld::probeWheels(BodyProxy& b, float dt) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    const size_t n = b.wheels.size();
    b.wheelLanes.resize(n);
    // Whole blocks; the lanes past the last wheel never find ground.
    b.wheelBlocks.resize((n + kWheelBlock - 1) / kWheelBlock);
    for (size_t i = n; i < b.wheelBlocks.size() * kWheelBlock; ++i)
        b.wheelBlocks[i / kWheelBlock].probeHit[i % kWheelBlock] = 0;
    for (size_t i = 0; i < n; ++i) {
        WheelProxy* w = b.wheels[i];
        w->wheel->aimProbe(dt, b.wheelLanes[i], b.wheelBlocks[i / kWheelBlock],
                           static_cast<int>(i % kWheelBlock));
        lo.setMin(w->rayFrom);
        lo.setMin(w->rayTo);
        hi.setMax(w->rayFrom);
        hi.setMax(w->rayTo);
    }
    findGroundCandidates(b, lo, hi);

    const btVector3 slack(kMovingSlack, kMovingSlack, kMovingSlack);
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        WheelProxy* w = b.wheels[i];
        RayCollector ray;
        ray.from = w->rayFrom;
        ray.to = w->rayTo;
        ray.ignoreTriggers = true;
        ray.ignoreBody = &b;
        btVector3 rayLo = w->rayFrom, rayHi = w->rayFrom;
        rayLo.setMin(w->rayTo);
        rayHi.setMax(w->rayTo);
        const btVector3 wideLo = rayLo - slack, wideHi = rayHi + slack;
        // The closest plain box so far, made a hit only at the end if nothing comes closer.
        const btCollisionObject* box = nullptr;
        btScalar boxFraction = 1;
        btVector3 boxNormal(0, 1, 0);
        for (const btCollisionObject* o : m_groundCandidates) {
            auto* proxy = const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle());
            const bool reaches = o->isStaticObject() ? overlaps(rayLo, rayHi, *proxy)
                                                     : overlaps(wideLo, wideHi, *proxy);
            if (!reaches) continue;
            const btCollisionShape* shape = o->getCollisionShape();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
                // A plain solid box, as most ground is: straight to the exact test. The
                // candidates are never the vehicle's own.
                btScalar f;
                btVector3 normal;
                if (rayBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                           o->getWorldTransform(), ray.from, ray.to, f, normal) &&
                    f <= ray.m_closestHitFraction) {
                    ray.m_closestHitFraction = f;
                    box = o;
                    boxFraction = f;
                    boxNormal = normal; // a column of the box's basis: a unit already
                }
                continue;
            }
            // The collector answers spheres and compounds itself; other shapes go to Bullet's
            // test for the one object.
            if (ray.needsCollision(proxy))
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), ray.from),
                                                btTransform(btQuaternion::getIdentity(), ray.to),
                                                const_cast<btCollisionObject*>(o), shape,
                                                o->getWorldTransform(), ray);
            if (ray.found && ray.closest.object == o) box = nullptr;
        }
        if (box) {
            ray.found = true;
            ray.closest.object = box;
            ray.closest.collider = colliderOf(box, -1);
            ray.closest.fraction = boxFraction;
            ray.closest.normal = boxNormal;
            ray.closest.point = ray.from.lerp(ray.to, boxFraction);
        }
        takeGround(*w, b.wheelLanes[i], b.wheelBlocks[i / kWheelBlock],
                   static_cast<int>(i % kWheelBlock), ray.found ? &ray.closest : nullptr);
    }
}

} // namespace engine
