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

// A body of several parts (the bus's boxes) against a triangle mesh, part by part as Bullet's
// compound test goes, in the same order and with the same tests, but with the mesh's bounds
// worked out once per substep instead of twice for every part: a road's, kerb's or land's bounds
// take a transform of its whole box each time.
class PartsOnMeshAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    PartsOnMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), m_swapped(swapped) {}
    ~PartsOnMeshAlgorithm() override { dropParts(); }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const btCollisionObjectWrapper* parts = m_swapped ? body1 : body0;
        const btCollisionObjectWrapper* mesh = m_swapped ? body0 : body1;
        auto* compound = static_cast<const btCompoundShape*>(parts->getCollisionShape());
        const int count = compound->getNumChildShapes();
        if (compound->getUpdateRevision() != m_revision ||
            static_cast<size_t>(count) != m_parts.size()) {
            dropParts();
            m_parts.resize(static_cast<size_t>(count), nullptr);
            m_revision = compound->getUpdateRevision();
        }
        // Contacts kept from the last substep are measured again first.
        for (btCollisionAlgorithm* part : m_parts) {
            if (!part) continue;
            m_manifolds.resize(0);
            part->getAllContactManifolds(m_manifolds);
            for (int m = 0; m < m_manifolds.size(); ++m) {
                if (!m_manifolds[m]->getNumContacts()) continue;
                result->setPersistentManifold(m_manifolds[m]);
                result->refreshContactPoints();
                result->setPersistentManifold(nullptr);
            }
        }
        const btCollisionShape* meshShape = mesh->getCollisionShape();
        meshShape->getAabb(mesh->getWorldTransform(), m_meshMin, m_meshMax);
        m_met.assign(static_cast<size_t>(count), kUnseen);
        m_body = parts;
        m_mesh = mesh;
        m_info = &info;
        m_result = result;
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            // The parts whose bounds in the body's tree overlap the mesh's, in the tree's order.
            btVector3 lo, hi;
            meshShape->getAabb(parts->getWorldTransform().inverse() * mesh->getWorldTransform(), lo,
                               hi);
            Visit visit(*this);
            tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(lo, hi), m_stack, visit);
        } else {
            for (int i = 0; i < count; ++i)
                part(i);
        }
        // Parts whose bounds have left the mesh's have nothing more to say.
        for (int i = 0; i < count; ++i) {
            if (!m_parts[i]) continue;
            if (m_met[static_cast<size_t>(i)] == kOverlaps) continue; // as just tested
            btVector3 lo, hi;
            compound->getChildShape(i)->getAabb(
                parts->getWorldTransform() * compound->getChildTransform(i), lo, hi);
            if (TestAabbAgainstAabb2(lo, hi, m_meshMin, m_meshMax)) continue;
            m_parts[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(m_parts[i]);
            m_parts[i] = nullptr;
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        for (btCollisionAlgorithm* part : m_parts)
            if (part) part->getAllContactManifolds(out);
    }

private:
    struct Visit final : btDbvt::ICollide {
        PartsOnMeshAlgorithm* self;
        explicit Visit(PartsOnMeshAlgorithm& s) : self(&s) {}
        void Process(const btDbvtNode* leaf) override { self->part(leaf->dataAsInt); }
    };

    void part(int index) {
        auto* compound = static_cast<const btCompoundShape*>(m_body->getCollisionShape());
        const btCollisionShape* shape = compound->getChildShape(index);
        const btTransform& local = compound->getChildTransform(index);
        const btTransform pose = m_body->getWorldTransform() * local;
        btVector3 lo, hi;
        shape->getAabb(pose, lo, hi);
        const bool overlaps = TestAabbAgainstAabb2(lo, hi, m_meshMin, m_meshMax);
        m_met[static_cast<size_t>(index)] = overlaps ? kOverlaps : kApart;
        if (!overlaps) return;
        btTransform pre = local;
        if (m_body->m_preTransform) pre = pre * *m_body->m_preTransform;
        btCollisionObjectWrapper wrap(m_body, shape, m_body->getCollisionObject(), pose, pre, -1,
                                      index);
        btCollisionAlgorithm*& algorithm = m_parts[static_cast<size_t>(index)];
        if (!algorithm)
            algorithm =
                m_dispatcher->findAlgorithm(&wrap, m_mesh, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        // The contacts name the part they are on.
        const bool first = m_result->getBody0Internal() == m_body->getCollisionObject();
        const btCollisionObjectWrapper* was =
            first ? m_result->getBody0Wrap() : m_result->getBody1Wrap();
        if (first) {
            m_result->setBody0Wrap(&wrap);
            m_result->setShapeIdentifiersA(-1, index);
        } else {
            m_result->setBody1Wrap(&wrap);
            m_result->setShapeIdentifiersB(-1, index);
        }
        algorithm->processCollision(&wrap, m_mesh, *m_info, m_result);
        if (first)
            m_result->setBody0Wrap(was);
        else
            m_result->setBody1Wrap(was);
    }

    void dropParts() {
        for (btCollisionAlgorithm*& part : m_parts) {
            if (!part) continue;
            part->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(part);
            part = nullptr;
        }
    }

    bool m_swapped;
    int m_revision = -1;
    // Whether each part's bounds met the mesh's this substep, where they were tested.
    enum Met : unsigned char { kUnseen, kOverlaps, kApart };
    std::vector<Met> m_met;
    std::vector<btCollisionAlgorithm*> m_parts;
    btManifoldArray m_manifolds;
    btAlignedObjectArray<const btDbvtNode*> m_stack;
    // This substep's, for the parts.
    btVector3 m_meshMin, m_meshMax;
    const btCollisionObjectWrapper* m_body = nullptr;
    const btCollisionObjectWrapper* m_mesh = nullptr;
    const btDispatcherInfo* m_info = nullptr;
    btManifoldResult* m_result = nullptr;
};

// Both algorithms are larger than those Bullet sized its pool for, so they come from the heap:
// the dispatcher hands what is not from its pool back to the heap.
template <class Algorithm, bool Swapped>
struct MakeAlgorithm final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* mem = btAlignedAlloc(sizeof(Algorithm), 16);
        return new (mem) Algorithm(ci, body0, body1, Swapped);
    }
};

MakeAlgorithm<PartsOnMeshAlgorithm, false> g_partsFirst;
MakeAlgorithm<PartsOnMeshAlgorithm, true> g_partsSecond;
MakeAlgorithm<MeshContactAlgorithm, false> g_convexFirst;
MakeAlgorithm<MeshContactAlgorithm, true> g_meshFirst;

} // namespace

void useMeshContacts(btCollisionDispatcher& dispatcher) {
    for (int convex = 0; convex < CONCAVE_SHAPES_START_HERE; ++convex) {
        dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                               &g_convexFirst);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex, &g_meshFirst);
    }
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                           &g_partsFirst);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                           &g_partsSecond);
}

} // namespace engine::detail
