#include <engine/physics/detail/MeshContacts.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <new>
#include <vector>

namespace engine::detail {

namespace {

// How far the bounds a pair last searched the mesh's tree with reach beyond the shape's own: the
// triangles found in them serve every substep until the shape leaves them. A bus at 20 m/s moves
// 2.5 cm a substep, so this holds for a few dozen substeps.
constexpr btScalar kSearchSlack = 0.75f;

// A triangle of the mesh as the search found it, with what the tests below ask of it.
struct Triangle {
    btVector3 corner[3];
    btVector3 lo, hi;   // its bounds
    btVector3 normal;   // a unit normal; zero for a triangle with no area
    btScalar plane = 0; // the normal's dot product with its corners
    int part = 0, index = 0;
};

// Collects the triangles of the mesh's tree in the order the tree gives them.
struct Collect final : btTriangleCallback {
    std::vector<Triangle>* out;
    explicit Collect(std::vector<Triangle>& o) : out(&o) {}
    void processTriangle(btVector3* t, int part, int index) override {
        Triangle tri;
        for (int k = 0; k < 3; ++k)
            tri.corner[k] = t[k];
        tri.lo = t[0];
        tri.lo.setMin(t[1]);
        tri.lo.setMin(t[2]);
        tri.hi = t[0];
        tri.hi.setMax(t[1]);
        tri.hi.setMax(t[2]);
        const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
        const btScalar l2 = n.length2();
        tri.normal = l2 > btScalar(1e-12) ? n / btSqrt(l2) : btVector3(0, 0, 0);
        tri.plane = tri.normal.dot(t[0]);
        tri.part = part;
        tri.index = index;
        out->push_back(tri);
    }
};

// Bullet's per-triangle work, reached only by the triangles whose planes come near the shape.
class NearTriangles final : public btConvexTriangleCallback {
public:
    using btConvexTriangleCallback::btConvexTriangleCallback;

    // Offers the cached triangles that overlap this substep's search bounds, in their order.
    void run(const btConcaveShape& mesh, const btConvexShape& shape, const btTransform& inMesh,
             btScalar reach) {
        const btVector3& lo = getAabbMin();
        const btVector3& hi = getAabbMax();
        if (!m_searched || !(m_searchMin.x() <= lo.x() && m_searchMin.y() <= lo.y() &&
                             m_searchMin.z() <= lo.z() && hi.x() <= m_searchMax.x() &&
                             hi.y() <= m_searchMax.y() && hi.z() <= m_searchMax.z())) {
            const btVector3 slack(kSearchSlack, kSearchSlack, kSearchSlack);
            m_searchMin = lo - slack;
            m_searchMax = hi + slack;
            m_searched = true;
            m_cache.clear();
            Collect collect(m_cache);
            mesh.processAllTriangles(&collect, m_searchMin, m_searchMax);
        }
        const btMatrix3x3& basis = inMesh.getBasis();
        const bool box = shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
        btVector3 axes[3];
        if (box) {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            for (int i = 0; i < 3; ++i)
                axes[i] = basis.getColumn(i) * half[i];
        }
        for (Triangle& t : m_cache) {
            // Bullet's own first test: the triangle's bounds against the shape's.
            if (t.lo.x() > hi.x() || t.hi.x() < lo.x() || t.lo.y() > hi.y() || t.hi.y() < lo.y() ||
                t.lo.z() > hi.z() || t.hi.z() < lo.z())
                continue;
            if (t.normal.length2() > 0) {
                // The shape's reach along the triangle's normal, both ways, margin included.
                btScalar lowest, highest;
                const btScalar centre = t.normal.dot(inMesh.getOrigin());
                if (box) {
                    const btScalar extent = btFabs(t.normal.dot(axes[0])) +
                                            btFabs(t.normal.dot(axes[1])) +
                                            btFabs(t.normal.dot(axes[2]));
                    lowest = centre - extent;
                    highest = centre + extent;
                } else {
                    lowest =
                        t.normal.dot(inMesh(shape.localGetSupportingVertex(-t.normal * basis)));
                    highest =
                        t.normal.dot(inMesh(shape.localGetSupportingVertex(t.normal * basis)));
                }
                if (lowest - t.plane > reach || t.plane - highest > reach) continue;
            }
            btVector3 corners[3] = {t.corner[0], t.corner[1], t.corner[2]};
            btConvexTriangleCallback::processTriangle(corners, t.part, t.index);
        }
    }

private:
    std::vector<Triangle> m_cache;
    btVector3 m_searchMin, m_searchMax;
    bool m_searched = false;
};

class MeshContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    MeshContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1),
          m_triangles(ci.m_dispatcher1, body0, body1, swapped), m_swapped(swapped) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const btCollisionObjectWrapper* convex = m_swapped ? body1 : body0;
        const btCollisionObjectWrapper* mesh = m_swapped ? body0 : body1;
        const btCollisionShape* meshShape = mesh->getCollisionShape();
        const btCollisionShape* convexShape = convex->getCollisionShape();
        if (!meshShape->isConcave() || !convexShape->isConvex()) return;
        auto* concave = static_cast<const btConcaveShape*>(meshShape);
        const btScalar triangleMargin = concave->getMargin();
        result->setPersistentManifold(m_triangles.m_manifoldPtr);
        // Works out the bounds in the mesh's space that Bullet would search its tree with.
        m_triangles.setTimeStepAndCounters(triangleMargin, info, convex, mesh, result);
        m_triangles.m_manifoldPtr->setBodies(convex->getCollisionObject(),
                                             mesh->getCollisionObject());
        // A contact is kept while closer than the manifold's breaking distance; Bullet measures
        // from the triangle grown by its margin. A millimetre more, for rounding.
        const btScalar reach = m_triangles.m_manifoldPtr->getContactBreakingThreshold() +
                               triangleMargin + btScalar(1e-3);
        m_triangles.run(*concave, *static_cast<const btConvexShape*>(convexShape),
                        mesh->getWorldTransform().inverse() * convex->getWorldTransform(), reach);
        result->refreshContactPoints();
        m_triangles.clearWrapperData();
    }

    // The discrete world this runs in never asks a pair's algorithm for a time of impact: its
    // fast bodies sweep their shapes through the world instead.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (m_triangles.m_manifoldPtr) out.push_back(m_triangles.m_manifoldPtr);
    }

private:
    NearTriangles m_triangles;
    bool m_swapped;
};

// The algorithm is larger than those Bullet sized its pool for, so it comes from the heap: the
// dispatcher hands what is not from its pool back to the heap.
template <class Algorithm, bool Swapped>
struct MakeAlgorithm final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* mem = btAlignedAlloc(sizeof(Algorithm), 16);
        return new (mem) Algorithm(ci, body0, body1, Swapped);
    }
};

MakeAlgorithm<MeshContactAlgorithm, false> g_convexFirst;
MakeAlgorithm<MeshContactAlgorithm, true> g_meshFirst;

} // namespace

void useMeshContacts(btCollisionDispatcher& dispatcher) {
    for (int convex = 0; convex < CONCAVE_SHAPES_START_HERE; ++convex) {
        dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                               &g_convexFirst);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex, &g_meshFirst);
    }
}

} // namespace engine::detail
