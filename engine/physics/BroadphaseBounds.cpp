#include <engine/physics/detail/BroadphaseBounds.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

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

// The pairs of a proxy's leaf just put in the tree with the leaves of one of the broadphase's
// trees its volume meets, as Bullet's walk of the tree against the leaf finds them: a node's
// second child before its first, the leaf itself passed over. A child that does not meet the
// leaf is left off the stack rather than taken off it again to be tested; the tree stays as it
// is during the walk, so the answers are the same.
void collideLeaf(btDbvtBroadphase& broadphase, const btDbvtNode* root, const btDbvtNode* leaf) {
    const btDbvtVolume volume = leaf->volume;
    const auto meets = [&](const btDbvtNode* node) {
        return node != leaf && meet(node->volume, volume);
    };
    if (!meets(root)) return;
    // Kept from walk to walk, with its room.
    thread_local std::vector<const btDbvtNode*> stack;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isinternal()) {
            if (meets(node->childs[0])) stack.push_back(node->childs[0]);
            if (meets(node->childs[1])) stack.push_back(node->childs[1]);
        } else {
            meetLeaf(broadphase, node, leaf);
        }
    }
}

// Bullet's update of a proxy whose bounds left its leaf, with the pairs of its new leaf found
// by the walk above rather than Bullet's general walk of two trees against each other, which
// keeps a stack of node pairs for a tree of hundreds of still things.
void updateProxy(btDbvtBroadphase& broadphase, btDbvtProxy* proxy, const btVector3& lo,
                 const btVector3& hi, btDispatcher* dispatcher) {
    if (broadphase.m_deferedcollide) {
        broadphase.setAabb(proxy, lo, hi, dispatcher);
        return;
    }
    // The update looks for pairs when the proxy comes from the still tree, or its leaf was put
    // anew (which it counts among the updates done).
    const bool fromStill = proxy->stage == btDbvtBroadphase::STAGECOUNT;
    const unsigned done = broadphase.m_updates_done;
    broadphase.m_deferedcollide = true;
    broadphase.setAabb(proxy, lo, hi, dispatcher);
    broadphase.m_deferedcollide = false;
    if (!fromStill && broadphase.m_updates_done == done) return;
    if (broadphase.m_sets[1].m_root)
        collideLeaf(broadphase, broadphase.m_sets[1].m_root, proxy->leaf);
    if (broadphase.m_sets[0].m_root)
        collideLeaf(broadphase, broadphase.m_sets[0].m_root, proxy->leaf);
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
        updateProxy(broadphase, proxy, lo, hi, dispatcher);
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

} // namespace engine::detail
