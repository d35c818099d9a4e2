#include <engine/physics/detail/TriggerOverlaps.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <new>

namespace engine::detail {

namespace {

// Added to every |cosine| between the boxes' axes, as Bullet's own box test does, so that two
// edges lying parallel (their cross product near zero) never pass for a separating axis.
constexpr btScalar kParallelSlack = btScalar(1e-5);

struct Box {
    btVector3 centre;
    btVector3 axis[3]; // unit axes
    btVector3 half;    // half extents, margin included
};

inline Box boxOf(const btCollisionObjectWrapper& w) {
    const btTransform& t = w.getWorldTransform();
    Box b;
    b.centre = t.getOrigin();
    for (int i = 0; i < 3; ++i)
        b.axis[i] = t.getBasis().getColumn(i);
    b.half = static_cast<const btBoxShape*>(w.getCollisionShape())->getHalfExtentsWithMargin();
    return b;
}

// Whether the axis across edge I of a and edge J of b separates the boxes. Written with the edges
// as constants, not looked up in tables inside a loop, so the nine tests take the cosines from
// registers; each sum is the same, in the same order.
template <int I, int J>
inline bool edgesSeparate(const Box& a, const Box& b, const btScalar (&r)[3][3],
                          const btScalar (&q)[3][3], const btScalar (&t)[3]) {
    constexpr int i1 = (I + 1) % 3, i2 = (I + 2) % 3, j1 = (J + 1) % 3, j2 = (J + 2) % 3;
    const btScalar ra = a.half[i1] * q[i2][J] + a.half[i2] * q[i1][J];
    const btScalar rb = b.half[j1] * q[I][j2] + b.half[j2] * q[I][j1];
    return btFabs(t[i2] * r[i1][J] - t[i1] * r[i2][J]) > ra + rb;
}

// The separating-axis test over the fifteen axes of two boxes: false when one separates them;
// else how far they overlap along the face axis where they overlap least (negative), and that
// axis, pointing from b towards a. A trigger asks only whether they overlap, so the edge axes
// only separate and are never measured (no square roots).
bool overlap(const Box& a, const Box& b, btScalar& depth, btVector3& normal) {
    // Written out with constant indices: the compiler keeps the cosines in registers.
    const btScalar r[3][3] = {
        {a.axis[0].dot(b.axis[0]), a.axis[0].dot(b.axis[1]), a.axis[0].dot(b.axis[2])},
        {a.axis[1].dot(b.axis[0]), a.axis[1].dot(b.axis[1]), a.axis[1].dot(b.axis[2])},
        {a.axis[2].dot(b.axis[0]), a.axis[2].dot(b.axis[1]), a.axis[2].dot(b.axis[2])}};
    btScalar q[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            q[i][j] = btFabs(r[i][j]) + kParallelSlack;
    const btVector3 d = a.centre - b.centre;
    const btScalar t[3] = {d.dot(a.axis[0]), d.dot(a.axis[1]), d.dot(a.axis[2])};
    const btScalar u[3] = {d.dot(b.axis[0]), d.dot(b.axis[1]), d.dot(b.axis[2])};
    // The six face axes, a's then b's: any one with a gap separates; else the first with the
    // largest gap (the least overlap) is the one reported.
    const btScalar gap[6] = {
        btFabs(t[0]) -
            (a.half[0] + (b.half[0] * q[0][0] + b.half[1] * q[0][1] + b.half[2] * q[0][2])),
        btFabs(t[1]) -
            (a.half[1] + (b.half[0] * q[1][0] + b.half[1] * q[1][1] + b.half[2] * q[1][2])),
        btFabs(t[2]) -
            (a.half[2] + (b.half[0] * q[2][0] + b.half[1] * q[2][1] + b.half[2] * q[2][2])),
        btFabs(u[0]) -
            ((a.half[0] * q[0][0] + a.half[1] * q[1][0] + a.half[2] * q[2][0]) + b.half[0]),
        btFabs(u[1]) -
            ((a.half[0] * q[0][1] + a.half[1] * q[1][1] + a.half[2] * q[2][1]) + b.half[1]),
        btFabs(u[2]) -
            ((a.half[0] * q[0][2] + a.half[1] * q[1][2] + a.half[2] * q[2][2]) + b.half[2])};
    if ((gap[0] > 0) | (gap[1] > 0) | (gap[2] > 0) | (gap[3] > 0) | (gap[4] > 0) | (gap[5] > 0))
        return false;
    btScalar best = -BT_LARGE_FLOAT;
    int face = -1;
    for (int k = 0; k < 6; ++k)
        if (gap[k] > best) {
            best = gap[k];
            face = k;
        }
    // An edge of each. Any one separating is enough, so all nine are taken without a branch
    // between them: the answer is the same whichever separates first.
    const bool apart = edgesSeparate<0, 0>(a, b, r, q, t) | edgesSeparate<0, 1>(a, b, r, q, t) |
                       edgesSeparate<0, 2>(a, b, r, q, t) | edgesSeparate<1, 0>(a, b, r, q, t) |
                       edgesSeparate<1, 1>(a, b, r, q, t) | edgesSeparate<1, 2>(a, b, r, q, t) |
                       edgesSeparate<2, 0>(a, b, r, q, t) | edgesSeparate<2, 1>(a, b, r, q, t) |
                       edgesSeparate<2, 2>(a, b, r, q, t);
    if (apart) return false;
    // Every gap is at most 0, so one of them was taken above unless a pose is not a number.
    if (face < 0)
        normal = a.axis[0];
    else if (face < 3)
        normal = t[face] < 0 ? -a.axis[face] : a.axis[face];
    else
        normal = u[face - 3] < 0 ? -b.axis[face - 3] : b.axis[face - 3];
    depth = best;
    return true;
}

class TriggerOverlap final : public btActivatingCollisionAlgorithm {
public:
    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& ci,
                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(ci, body0, body1) {
        if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
            m_manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                      body1->getCollisionObject());
    }
    ~TriggerOverlap() override {
        if (m_manifold) m_dispatcher->releaseManifold(m_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (!m_manifold) return;
        result->setPersistentManifold(m_manifold);
        m_manifold->clearManifold();
        const Box a = boxOf(*body0), b = boxOf(*body1);
        btScalar depth;
        btVector3 normal;
        if (!overlap(a, b, depth, normal)) return;
        // One point, halfway between the centres: a trigger is told only that they overlap.
        result->addContactPoint(normal, (a.centre + b.centre) * 0.5f, depth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (m_manifold) out.push_back(m_manifold);
    }

private:
    btPersistentManifold* m_manifold = nullptr;
};

// Bullet's pool holds algorithms the size of its convex-against-mesh one.
static_assert(sizeof(TriggerOverlap) <= sizeof(btConvexConcaveCollisionAlgorithm));

struct MakeBoxPair final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        // Whether a collider is a trigger is settled when its object is made, so for the life
        // of the pair.
        const int flags = body0->getCollisionObject()->getCollisionFlags() |
                          body1->getCollisionObject()->getCollisionFlags();
        if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlap));
            return new (mem) TriggerOverlap(ci, body0, body1);
        }
        void* mem =
            ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
        return new (mem) btBoxBoxCollisionAlgorithm(nullptr, ci, body0, body1);
    }
};

MakeBoxPair g_boxPair;

} // namespace

void useTriggerOverlaps(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &g_boxPair);
}

} // namespace engine::detail
