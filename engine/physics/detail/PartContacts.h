#pragma once
// Contacts between a body of several parts (the bus's boxes, a barrow and its tail) and one other
// shape, as Bullet's compound test makes them, for less work. The parts are taken one by one as
// Bullet takes them: those the other's bounds meet in the body's tree of parts, in the tree's
// order, each through the pair algorithm Bullet would pick for it, with the same tests around
// it; the contacts are the ones Bullet would make, to the bit. The other's bounds are worked out
// once a substep instead of twice for every part, and a part just found overlapping them is not
// tested again before its algorithm is kept:
//
// - against a triangle mesh (a road, its kerbs, its land), whose bounds take a transform of its
//   whole box each time;
// - against a box, above all a stop's zone, which the bus stands in for seconds on end.

class btCollisionDispatcher;

namespace engine::detail {

// Sets the dispatcher to make these contacts for every compound against a triangle mesh or a box.
void usePartContacts(btCollisionDispatcher& dispatcher);

} // namespace engine::detail
