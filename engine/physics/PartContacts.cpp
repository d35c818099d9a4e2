/*
 * Runs a compound body against one triangle mesh or box by keeping a collision algorithm for just
 * the parts that have come within bounds of it. usePartContacts registers the two create
 * functions, and these build a PartsAlgorithm when the compound has a tree. In each
 * processCollision, kept contacts are refreshed first, then the tree walk hands overlapping leaves
 * to part(), which runs that part's algorithm, and a last pass frees the algorithms of parts that
 * have moved away. The walk reaches part() through a callback carrying only an index, so
 * everything else it needs is put in members beforehand.
 */
#include <engine/physics/detail/PartContacts.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <initializer_list>
#include <new>
#include <type_traits>
#include <vector>

namespace engine::detail {

namespace {

// A body of several parts against one other shape, part by part as Bullet's compound test goes
// (see detail/PartContacts.h).
class PartsAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    PartsAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                   bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), m_swapped(swapped) {}
    // The parts' algorithms belong to this object, though their memory comes from the dispatcher,
    // which must therefore still exist here.
    ~PartsAlgorithm() override { dropParts(); }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const btCollisionObjectWrapper* parts = m_swapped ? body1 : body0;
        const btCollisionObjectWrapper* other = m_swapped ? body0 : body1;
        auto* compound = static_cast<const btCompoundShape*>(parts->getCollisionShape());
        const int count = compound->getNumChildShapes();
        // m_parts is indexed like the compound's children, so a changed child list could pair an
        // algorithm with the wrong shape. Going from 3 parts to 4, for instance, drops the old
        // algorithms and leaves 4 null slots, filled again as parts are met.
        if (compound->getUpdateRevision() != m_revision ||
            static_cast<size_t>(count) != m_parts.size()) {
            dropParts();
            m_parts.resize(static_cast<size_t>(count), nullptr);
            m_revision = compound->getUpdateRevision();
        }
        // Contacts kept from the last substep are measured again first.
        for (btCollisionAlgorithm* part : m_parts) {
            if (!part) continue;
            // getAllContactManifolds appends, so the list is emptied for each part; resize(0)
            // keeps its storage.
            m_manifolds.resize(0);
            part->getAllContactManifolds(m_manifolds);
            for (int m = 0; m < m_manifolds.size(); ++m) {
                if (!m_manifolds[m]->getNumContacts()) continue;
                result->setPersistentManifold(m_manifolds[m]);
                result->refreshContactPoints();
                result->setPersistentManifold(nullptr);
            }
        }
        const btCollisionShape* otherShape = other->getCollisionShape();
        // These bounds are in world space, the frame in which part() and the last pass test.
        otherShape->getAabb(other->getWorldTransform(), m_otherMin, m_otherMax);
        m_met.assign(static_cast<size_t>(count), kUnseen);
        m_body = parts;
        m_other = other;
        m_info = &info;
        m_result = result;
        // The parts whose bounds in the body's tree overlap the other's, in the tree's order (a
        // compound made with its tree keeps it).
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            // The tree holds bounds in the compound's own space, so the other shape's bounds are
            // taken in that space too. On a turned body they differ from the world bounds, which
            // is why part() tests a leaf again before using it.
            btVector3 lo, hi;
            otherShape->getAabb(parts->getWorldTransform().inverse() * other->getWorldTransform(),
                                lo, hi);
            Visit visit(*this);
            tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(lo, hi), m_stack, visit);
        }
        // Parts whose bounds have left the other's have nothing more to say.
        for (int i = 0; i < count; ++i) {
            if (!m_parts[i]) continue;
            // A part marked kApart or kUnseen gets the world test below; one the walk never
            // reached keeps its algorithm if its world bounds still overlap.
            if (m_met[static_cast<size_t>(i)] == kOverlaps) continue; // as just tested
            btVector3 lo, hi;
            compound->getChildShape(i)->getAabb(
                parts->getWorldTransform() * compound->getChildTransform(i), lo, hi);
            if (TestAabbAgainstAabb2(lo, hi, m_otherMin, m_otherMax)) continue;
            // The destructor must run before the memory goes back, and the slot must become null
            // so that a later overlap makes a new algorithm.
            m_parts[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(m_parts[i]);
            m_parts[i] = nullptr;
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 leaves the whole step free, so this pair never shortens a body's motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        for (btCollisionAlgorithm* part : m_parts)
            if (part) part->getAllContactManifolds(out);
    }

private:
    struct Visit final : btDbvt::ICollide {
        PartsAlgorithm* self;
        explicit Visit(PartsAlgorithm& s) : self(&s) {}
        // Bullet stores a child's index in its leaf of the compound's tree.
        void Process(const btDbvtNode* leaf) override { self->part(leaf->dataAsInt); }
    };

    // Runs one part against the other shape, creating its algorithm on first overlap. It relies on
    // processCollision having set m_body, m_other, m_info, m_result and the other's bounds, and
    // having sized m_parts and m_met.
    void part(int index) {
        auto* compound = static_cast<const btCompoundShape*>(m_body->getCollisionShape());
        const btCollisionShape* shape = compound->getChildShape(index);
        const btTransform& local = compound->getChildTransform(index);
        const btTransform pose = m_body->getWorldTransform() * local;
        btVector3 lo, hi;
        shape->getAabb(pose, lo, hi);
        const bool overlaps = TestAabbAgainstAabb2(lo, hi, m_otherMin, m_otherMax);
        m_met[static_cast<size_t>(index)] = overlaps ? kOverlaps : kApart;
        if (!overlaps) return;
        btTransform pre = local;
        if (m_body->m_preTransform) pre = pre * *m_body->m_preTransform;
        // This wrapper lives on the stack, so the result must not keep pointing at it after this
        // call; the caller's wrapper is put back at the end.
        btCollisionObjectWrapper wrap(m_body, shape, m_body->getCollisionObject(), pose, pre, -1,
                                      index);
        btCollisionAlgorithm*& algorithm = m_parts[static_cast<size_t>(index)];
        // With no shared manifold passed, the part's algorithm makes its own, and contacts of
        // different parts do not compete for the same few points.
        if (!algorithm)
            algorithm =
                m_dispatcher->findAlgorithm(&wrap, m_other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        // The contacts name the part they are on.
        const bool first = m_result->getBody0Internal() == m_body->getCollisionObject();
        // The result may hold the two bodies in either order, so the side is found by comparing
        // objects rather than from m_swapped.
        const btCollisionObjectWrapper* was =
            first ? m_result->getBody0Wrap() : m_result->getBody1Wrap();
        if (first) {
            m_result->setBody0Wrap(&wrap);
            // The index ends up in the contact point, where gatherContacts reads it to find the
            // collider: part 2 on this side gives m_index0 of 2, and so children[2].
            m_result->setShapeIdentifiersA(-1, index);
        } else {
            m_result->setBody1Wrap(&wrap);
            m_result->setShapeIdentifiersB(-1, index);
        }
        // The part goes first even when m_swapped is set, matching the order given to
        // findAlgorithm when the algorithm was chosen.
        algorithm->processCollision(&wrap, m_other, *m_info, m_result);
        if (first)
            m_result->setBody0Wrap(was);
        else
            m_result->setBody1Wrap(was);
    }

    // Frees the algorithms but keeps the slots, now null, so a second call does nothing.
    void dropParts() {
        for (btCollisionAlgorithm*& part : m_parts) {
            if (!part) continue;
            part->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(part);
            part = nullptr;
        }
    }

    // True when the compound arrives as the second body.
    bool m_swapped;
    int m_revision = -1;
    // Whether each part's bounds met the other's this substep, where they were tested.
    enum Met : unsigned char { kUnseen, kOverlaps, kApart };
    std::vector<Met> m_met;
    std::vector<btCollisionAlgorithm*> m_parts;
    btManifoldArray m_manifolds;
    btAlignedObjectArray<const btDbvtNode*> m_stack;
    // This substep's, for the parts.
    btVector3 m_otherMin, m_otherMax;
    // These point at the caller's objects and hold good only during the processCollision call that
    // set them.
    const btCollisionObjectWrapper* m_body = nullptr;
    const btCollisionObjectWrapper* m_other = nullptr;
    const btDispatcherInfo* m_info = nullptr;
    btManifoldResult* m_result = nullptr;
};

// Larger than the algorithms Bullet sized its pool for, so it comes from the heap: the
// dispatcher hands what is not from its pool back to the heap. A compound without a tree of its
// parts (the physics world makes none) is left to Bullet's own test, which sets up an algorithm
// for every part at once.
template <bool Swapped>
struct MakePartsAlgorithm final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        const btCollisionObjectWrapper* parts = Swapped ? body1 : body0;
        // The choice is made when the pair's algorithm is created, not again in each substep.
        if (!static_cast<const btCompoundShape*>(parts->getCollisionShape())->getDynamicAabbTree())
            return m_bullets.CreateCollisionAlgorithm(ci, body0, body1);
        void* mem = btAlignedAlloc(sizeof(PartsAlgorithm), 16);
        return new (mem) PartsAlgorithm(ci, body0, body1, Swapped);
    }

    // Bullet's own creator for the same body order, so the fallback finds the compound on the side
    // it expects.
    std::conditional_t<Swapped, btCompoundCollisionAlgorithm::SwappedCreateFunc,
                       btCompoundCollisionAlgorithm::CreateFunc>
        m_bullets;
};

// The dispatcher stores pointers to these, so they need to outlive it.
MakePartsAlgorithm<false> g_partsFirst;
MakePartsAlgorithm<true> g_partsSecond;

} // namespace

void usePartContacts(btCollisionDispatcher& dispatcher) {
    // Bullet looks up a creator by the ordered pair of shape types, hence one registration for
    // each order. Other pairings, such as compound against compound, are left as they were.
    for (int other : {TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &g_partsFirst);
        dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &g_partsSecond);
    }
}

} // namespace engine::detail
