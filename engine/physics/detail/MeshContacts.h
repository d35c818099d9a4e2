#pragma once
// Contacts between a body and a static triangle mesh (a road, its kerbs, its land), as Bullet
// makes them, for less work:
//
// - A triangle whose plane lies further from the shape than the contact distance cannot touch
//   it, and is skipped before Bullet sets up its full convex test for it. That is most of them:
//   a bus on a hill rides on its wheels' rays, its boxes a few dozen centimetres above the road,
//   but the boxes' bounds, tilted with the hill, overlap dozens of triangles every substep.
// - The mesh's tree is searched with bounds a little larger than the shape's, and the triangles
//   found serve every substep until the shape leaves those bounds.
//
// The triangles that do come near go to Bullet's own test unchanged, in the order Bullet would
// take them, so the contacts are the ones Bullet would make, to the bit.

class btCollisionDispatcher;

namespace engine::detail {

// Sets the dispatcher to make these contacts for every convex shape against a triangle mesh (a body
// of several parts meets the mesh part by part: see detail/PartContacts.h).
void useMeshContacts(btCollisionDispatcher& dispatcher);

} // namespace engine::detail
