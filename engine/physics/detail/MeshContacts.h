#pragma once
// Contacts between a convex shape and a static triangle mesh, as Bullet makes them, with one
// cheap test first: a triangle whose plane lies further from the shape than the contact
// distance cannot touch it and is skipped before Bullet sets up its full convex test for it.
//
// That is most of them. A bus on a hill rides on its wheels' rays, its boxes a few dozen
// centimetres above the road; but the boxes' bounds, tilted with the hill, overlap dozens of the
// road's, kerbs' and land's triangles, and Bullet runs its convex test on each one every substep
// to find no contact. The triangles that do come near go to Bullet's own test unchanged, so the
// contacts are the ones Bullet would make.

class btCollisionDispatcher;

namespace engine::detail {

// Sets the dispatcher to make these contacts for every convex shape against a triangle mesh.
void useMeshContacts(btCollisionDispatcher& dispatcher);

} // namespace engine::detail
