// The wheels' ground probes: once per step, one ray down each wheel's suspension. Rather than
// asking the whole broadphase for every ray, each vehicle keeps the static solids near its
// wheels (found again when its probes leave that box or a static solid changes) and takes the
// moving solids whose bounds reach its probes; each ray is then tested against those few. Of a
// static triangle mesh it keeps the triangles within that box too (detail/GroundMesh.h), which
// spares every ray Bullet's walk down the mesh's whole tree.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/RayCollector.h>
#include <engine/physics/WheelCollider.h>
#include <engine/physics/detail/Float4.h>
#include <engine/physics/detail/GroundMesh.h>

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

// Four rays against one box, each as rayBox tests it (RayCollector.h), the same operations in
// the same order: where each enters, through which face (the axis of the box, and the ray's run
// along it, whose sign picks the face).
struct BoxRays {
    M4 hit;
    F4 fraction, along;
    int axis[kWheelBlock];
};

BoxRays rayBox4(const btVector3& half, const btTransform& pose, const V3& from, const V3& to) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& o = pose.getOrigin();
    // The rays in the box's frame (the basis transposed).
    const V3 rel{from.x - o.x(), from.y - o.y(), from.z - o.z()};
    const V3 run{to.x - from.x, to.y - from.y, to.z - from.z};
    auto inFrame = [&](const V3& v, int i) {
        return v.x * basis[0][i] + v.y * basis[1][i] + v.z * basis[2][i];
    };
    F4 enter = splat(0), leave = splat(1), along = splat(0);
    M4 missed{}, crossed{}, axis{-1, -1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        const F4 a = inFrame(rel, i), d = inFrame(run, i);
        const F4 h = splat(half[i]);
        const M4 parallel = detail::abs(d) < 1e-12f;
        missed |= parallel & (detail::abs(a) > h);
        const M4 on = ~parallel & ~missed;
        F4 t0 = (-h - a) / d, t1 = (h - a) / d;
        const M4 swap = t0 > t1;
        const F4 near = detail::select(swap, t1, t0), far = detail::select(swap, t0, t1);
        const M4 later = on & (near > enter);
        enter = detail::select(later, near, enter);
        along = detail::select(later, d, along);
        axis = (axis & ~later) | (M4{i, i, i, i} & later);
        crossed |= later;
        leave = detail::select(on, detail::min(leave, far), leave);
        missed |= on & (enter > leave);
    }
    BoxRays r;
    r.hit = ~missed & crossed;
    r.fraction = enter;
    r.along = along;
    for (int l = 0; l < kWheelBlock; ++l)
        r.axis[l] = axis[l];
    return r;
}

// The kept triangles of a static mesh near the vehicle; null for any other object.
const GroundMesh* keptMesh(const BodyProxy& b, const btCollisionObject* o) {
    for (const GroundMesh& m : b.groundMeshes)
        if (m.object() == o) return &m;
    return nullptr;
}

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
        // The meshes' triangles within the box, kept in the same stretch of storage.
        size_t meshes = 0;
        for (const btCollisionObject* o : b.groundCache) {
            if (o->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
            if (meshes == b.groundMeshes.size()) b.groundMeshes.emplace_back();
            if (b.groundMeshes[meshes].gather(*o, b.groundMin, b.groundMax)) ++meshes;
        }
        b.groundMeshes.resize(meshes);
    }
    m_groundCandidates.clear();
    for (const btCollisionObject* o : b.groundCache)
        if (overlaps(lo, hi, *o->getBroadphaseHandle())) m_groundCandidates.push_back(o);
    // The moving solids whose bounds reach the probes, in the order the world keeps them (which
    // decides between two grounds exactly as high). Those starting along x from where the widest
    // of them would still reach the probes to where the probes end, and meeting them across.
    const bool firstThisStep = !m_movingGroundKnown;
    if (firstThisStep) gatherMovingGround();
    const btVector3 slack(kMovingSlack, kMovingSlack, kMovingSlack);
    const btVector3 wideLo = lo - slack, wideHi = hi + slack;
    const btScalar from = wideLo.x() - m_movingGroundWidest;
    auto reaches = [&](const MovingGround& g) {
        return g.body != &b && wideLo.x() <= g.hi.x() && wideLo.y() <= g.hi.y() &&
               wideHi.y() >= g.lo.y() && wideLo.z() <= g.hi.z() && wideHi.z() >= g.lo.z();
    };
    m_movingNear.clear();
    if (firstThisStep) {
        // Most steps have one vehicle: it looks over them all in the world's order, sparing the
        // sort along x.
        for (const MovingGround& g : m_movingGround)
            if (!(g.lo.x() < from) && g.lo.x() <= wideHi.x() && reaches(g))
                m_movingNear.push_back(&g);
    } else {
        if (!m_movingGroundSorted) {
            std::sort(
                m_movingGround.begin(), m_movingGround.end(),
                [](const MovingGround& a, const MovingGround& c) { return a.lo.x() < c.lo.x(); });
            m_movingGroundSorted = true;
        }
        auto first =
            std::lower_bound(m_movingGround.begin(), m_movingGround.end(), from,
                             [](const MovingGround& g, btScalar x) { return g.lo.x() < x; });
        for (auto it = first; it != m_movingGround.end() && it->lo.x() <= wideHi.x(); ++it)
            if (reaches(*it)) m_movingNear.push_back(&*it);
        std::sort(m_movingNear.begin(), m_movingNear.end(),
                  [](const MovingGround* a, const MovingGround* c) { return a->order < c->order; });
    }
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
    m_movingGroundSorted = false;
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
    // Four wheels at a time: a plain box is tested against the four rays at once.
    for (size_t first = 0; first < n; first += kWheelBlock) {
        const int lanes = static_cast<int>(std::min<size_t>(kWheelBlock, n - first));
        struct Probe {
            RayCollector ray;
            btVector3 rayLo, rayHi, wideLo, wideHi;
            // The closest plain box so far, made a hit only at the end if nothing comes closer.
            const btCollisionObject* box = nullptr;
            btScalar boxFraction = 1;
            int boxAxis = 0;
            btScalar boxAlong = 0;   // the ray's run along that axis of the box
            GroundMesh::Ray meshRay; // the ray in the kept meshes' frame
        } probes[kWheelBlock];
        V3 from, to;
        for (int l = 0; l < kWheelBlock; ++l) {
            const WheelProxy& w = *b.wheels[first + std::min(l, lanes - 1)];
            from.x[l] = w.rayFrom.x();
            from.y[l] = w.rayFrom.y();
            from.z[l] = w.rayFrom.z();
            to.x[l] = w.rayTo.x();
            to.y[l] = w.rayTo.y();
            to.z[l] = w.rayTo.z();
            if (l >= lanes) continue;
            Probe& pr = probes[l];
            pr.ray.from = w.rayFrom;
            pr.ray.to = w.rayTo;
            pr.ray.ignoreTriggers = true;
            pr.ray.ignoreBody = &b;
            pr.rayLo = w.rayFrom;
            pr.rayHi = w.rayFrom;
            pr.rayLo.setMin(w.rayTo);
            pr.rayHi.setMax(w.rayTo);
            pr.wideLo = pr.rayLo - slack;
            pr.wideHi = pr.rayHi + slack;
        }
        for (const btCollisionObject* o : m_groundCandidates) {
            auto* proxy = const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle());
            bool reaches[kWheelBlock] = {};
            bool any = false;
            for (int l = 0; l < lanes; ++l) {
                const Probe& pr = probes[l];
                reaches[l] = o->isStaticObject() ? overlaps(pr.rayLo, pr.rayHi, *proxy)
                                                 : overlaps(pr.wideLo, pr.wideHi, *proxy);
                any = any || reaches[l];
            }
            if (!any) continue;
            const btCollisionShape* shape = o->getCollisionShape();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
                // A plain solid box, as most ground is: straight to the exact test. The
                // candidates are never the vehicle's own.
                const BoxRays hits =
                    rayBox4(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                            o->getWorldTransform(), from, to);
                for (int l = 0; l < lanes; ++l) {
                    Probe& pr = probes[l];
                    if (!reaches[l] || !hits.hit[l] ||
                        !(hits.fraction[l] <= pr.ray.m_closestHitFraction))
                        continue;
                    pr.ray.m_closestHitFraction = hits.fraction[l];
                    pr.box = o;
                    pr.boxFraction = hits.fraction[l];
                    pr.boxAxis = hits.axis[l];
                    pr.boxAlong = hits.along[l];
                }
                continue;
            }
            // The collector answers spheres and compounds itself; other shapes go to Bullet's
            // test for the one object.
            for (int l = 0; l < lanes; ++l) {
                if (!reaches[l]) continue;
                Probe& pr = probes[l];
                RayCollector& ray = pr.ray;
                if (const GroundMesh* mesh = keptMesh(b, o)) {
                    // The collector has no test of its own for a mesh: it only filters it.
                    if (ray.admits(o)) mesh->rayTest(ray.from, ray.to, ray, pr.meshRay);
                } else if (ray.needsCollision(proxy)) {
                    btCollisionWorld::rayTestSingle(
                        btTransform(btQuaternion::getIdentity(), ray.from),
                        btTransform(btQuaternion::getIdentity(), ray.to),
                        const_cast<btCollisionObject*>(o), shape, o->getWorldTransform(), ray);
                }
                if (ray.found && ray.closest.object == o) pr.box = nullptr;
            }
        }
        for (int l = 0; l < lanes; ++l) {
            Probe& pr = probes[l];
            RayCollector& ray = pr.ray;
            if (pr.box) {
                // A column of the box's basis: a unit already.
                btVector3 axis(0, 0, 0);
                axis[pr.boxAxis] = pr.boxAlong > 0 ? -1 : 1;
                ray.found = true;
                ray.closest.object = pr.box;
                ray.closest.collider = colliderOf(pr.box, -1);
                ray.closest.fraction = pr.boxFraction;
                ray.closest.normal = pr.box->getWorldTransform().getBasis() * axis;
                ray.closest.point = ray.from.lerp(ray.to, pr.boxFraction);
            }
            const size_t i = first + l;
            takeGround(*b.wheels[i], b.wheelLanes[i], b.wheelBlocks[i / kWheelBlock],
                       static_cast<int>(i % kWheelBlock), ray.found ? &ray.closest : nullptr);
        }
    }
}

} // namespace engine
