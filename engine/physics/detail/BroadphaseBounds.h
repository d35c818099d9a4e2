#pragma once
// New bounds for a moving body's proxy in Bullet's tree broadphase, cheaply in the common case.
// The broadphase keeps each moving proxy in a tree leaf a little larger than its bounds (for a
// car or the bus, the stretch of road ahead): while the new bounds stay inside that leaf, its
// update finds the tree as it is and no pair, and does only its bookkeeping. Every traffic car
// is given its bounds every substep, so this is done here in a tenth of the time.

struct btBroadphaseProxy;
class btDispatcher;
class btVector3;
struct btDbvtBroadphase;

namespace engine::detail {

// Gives the proxy the bounds lo..hi, leaving the broadphase as btDbvtBroadphase::setAabb would:
// here when the proxy is among the moving ones and its leaf holds the bounds, through setAabb
// otherwise, its new leaf then walked against the trees here for the pairs setAabb would find.
void setProxyBounds(btDbvtBroadphase& broadphase, btBroadphaseProxy* proxy, const btVector3& lo,
                    const btVector3& hi, btDispatcher* dispatcher);

} // namespace engine::detail
