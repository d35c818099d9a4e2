#pragma once
// Bullet's dynamics world as the physics world steps it: the per-substep work Bullet does over
// every object of the world is done over the few that can move. A level has hundreds of still
// colliders (buildings, kerbs, stop triggers) and a handful of moving bodies.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

std::unique_ptr<btDiscreteDynamicsWorld>
makeSteppedWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* config);

} // namespace engine::detail
