#pragma once
// New bounds for a moving body's proxy in Bullet's tree broadphase, cheaply in the common case.
// The broadphase keeps each moving proxy in a tree leaf a little larger than its bounds (for a
// car or the bus, the stretch of road ahead): while the new bounds stay inside that leaf, its
// update finds the tree as it is and no pair, and does only its bookkeeping. Every traffic car
// is given its bounds every substep, so this is done here in a tenth of the time. When they do
// leave it, the pairs of the new leaf are found by a walk made for one leaf.

#include <memory>

struct btBroadphaseProxy;
class btDispatcher;
class btVector3;
struct btDbvtBroadphase;

namespace engine::detail {

// Bullet's tree broadphase, the same in every answer, whose update of a proxy that left its leaf
// finds the new leaf's pairs in a walk made for one leaf.
std::unique_ptr<btDbvtBroadphase> makeTreeBroadphase();

// Gives the proxy the bounds lo..hi, leaving the broadphase as btDbvtBroadphase::setAabb would:
// here when the proxy is among the moving ones and its leaf holds the bounds, through setAabb
// otherwise.
void setProxyBounds(btDbvtBroadphase& broadphase, btBroadphaseProxy* proxy, const btVector3& lo,
                    const btVector3& hi, btDispatcher* dispatcher);

} // namespace engine::detail
