#include <engine/physics/detail/BroadphaseBounds.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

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

} // namespace engine::detail
