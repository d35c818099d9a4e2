#include <engine/physics/detail/BroadphaseBounds.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <initializer_list>

namespace engine::detail {

namespace {

// The corners lo..hi lie inside min..max.
bool heldBy(const btVector3& lo, const btVector3& hi, const btVector3& min, const btVector3& max) {
    return min.x() <= lo.x() && min.y() <= lo.y() && min.z() <= lo.z() && hi.x() <= max.x() &&
           hi.y() <= max.y() && hi.z() <= max.z();
}

void unlinkStage(btDbvtProxy* proxy, btDbvtProxy*& first) {
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        first = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void linkStageFront(btDbvtProxy* proxy, btDbvtProxy*& first) {
    proxy->links[0] = nullptr;
    proxy->links[1] = first;
    if (first) first->links[0] = proxy;
    first = proxy;
}

// Bullet's test of two volumes meeting, with its answer for a NaN among the corners (they do
// not meet).
bool meet(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins().x() <= b.Maxs().x() && b.Mins().x() <= a.Maxs().x() &&
           a.Mins().y() <= b.Maxs().y() && b.Mins().y() <= a.Maxs().y() &&
           a.Mins().z() <= b.Maxs().z() && b.Mins().z() <= a.Maxs().z();
}

// A pair of the leaf with another the walk below found: Bullet counts it among the new pairs
// whether or not the pair cache takes it.
void meetLeaf(btDbvtBroadphase& broadphase, const btDbvtNode* other, const btDbvtNode* leaf) {
    broadphase.m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(other->data),
                                               static_cast<btBroadphaseProxy*>(leaf->data));
    ++broadphase.m_newpairs;
}

// The leaf meets the node, and is not it.
bool meetsLeaf(const btDbvtNode* node, const btDbvtNode* leaf) {
    return node != leaf && meet(node->volume, leaf->volume);
}

// The pairs of a proxy's leaf just put in the tree with the leaves under a node it meets, as
// Bullet's walk of the tree against the leaf finds them: a node's second child before its first,
// the leaf itself passed over. A child is tested before it is walked into rather than after;
// the tree stays as it is during the walk, so the answers are the same.
void collideLeaf(btDbvtBroadphase& broadphase, const btDbvtNode* node, const btDbvtNode* leaf) {
    if (!node->isinternal()) {
        meetLeaf(broadphase, node, leaf);
        return;
    }
    if (meetsLeaf(node->childs[1], leaf)) collideLeaf(broadphase, node->childs[1], leaf);
    if (meetsLeaf(node->childs[0], leaf)) collideLeaf(broadphase, node->childs[0], leaf);
}

} // namespace

void setProxyBounds(btDbvtBroadphase& broadphase, btBroadphaseProxy* handle, const btVector3& lo,
                    const btVector3& hi, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    // The broadphase's own tests: its leaf holds the bounds and meets them (which an inside-out
    // box may not). With a NaN among the numbers neither holds.
    const btDbvtVolume& leaf = proxy->leaf->volume;
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT || !heldBy(lo, hi, leaf.Mins(), leaf.Maxs()) ||
        !heldBy(hi, lo, leaf.Mins(), leaf.Maxs())) {
        broadphase.setAabb(proxy, lo, hi, dispatcher);
        return;
    }
    // What its update then does: count the call, take the bounds, and put the proxy at the
    // front of the current stage's list, which keeps it among the moving proxies for the next
    // two collides.
    ++broadphase.m_updates_call;
    unlinkStage(proxy, broadphase.m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    proxy->stage = broadphase.m_stageCurrent;
    linkStageFront(proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
}

namespace {

// Bullet's tree broadphase, whose update of a proxy walks the proxy's new leaf against the trees
// for its pairs here rather than in Bullet's general walk of two trees against each other, which
// keeps a stack of node pairs for a tree of hundreds of still things.
struct LeafWalkBroadphase final : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* handle, const btVector3& lo, const btVector3& hi,
                 btDispatcher* dispatcher) override {
        if (m_deferedcollide) {
            btDbvtBroadphase::setAabb(handle, lo, hi, dispatcher);
            return;
        }
        // The update looks for pairs when the proxy comes from the still tree, or its leaf was
        // put anew (which it counts among the updates done).
        auto* proxy = static_cast<btDbvtProxy*>(handle);
        const bool fromStill = proxy->stage == STAGECOUNT;
        const unsigned done = m_updates_done;
        m_deferedcollide = true;
        btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
        m_deferedcollide = false;
        if (!fromStill && m_updates_done == done) return;
        for (const btDbvt* tree : {&m_sets[1], &m_sets[0]})
            if (tree->m_root && meetsLeaf(tree->m_root, proxy->leaf))
                collideLeaf(*this, tree->m_root, proxy->leaf);
    }
};

} // namespace

std::unique_ptr<btDbvtBroadphase> makeTreeBroadphase() {
    return std::make_unique<LeafWalkBroadphase>();
}

} // namespace engine::detail
