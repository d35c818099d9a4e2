#pragma once
// A world of Bullet's own, with none of the physics world's parts, for the tests that hold the
// physics world's shortcuts to the very results Bullet gives.

#include <btBulletDynamicsCommon.h>

namespace physics_test {

template <class World = btDiscreteDynamicsWorld>
struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
};

} // namespace physics_test
