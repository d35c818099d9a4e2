#pragma once
// Whether a box trigger and a box overlap, without Bullet's contact points. A trigger asks only
// that (its manifold is cleared after every substep), while Bullet's box-box test clips the two
// boxes' faces against each other for up to eight points each time. A stop's zone sees the
// traffic drive through it and the bus stand in it for seconds on end, every substep.

class btCollisionDispatcher;

namespace engine::detail {

// Sets the dispatcher to test box against box this way whenever one of the two is a trigger;
// solid boxes keep Bullet's own test.
void useTriggerOverlaps(btCollisionDispatcher& dispatcher);

} // namespace engine::detail
