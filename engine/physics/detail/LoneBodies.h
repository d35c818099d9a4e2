#pragma once
// Bullet's solver pass for a substep in which each awake body is alone in its island and touches
// nothing that pushes back. That is most substeps of a level: the bus is the one body moving
// under forces, its wheels hold it up by their rays, and its boxes' manifolds with the road are
// kept, but empty. Bullet's solver would then only add the substep's force and torque (and the
// gyroscopic torque) to each awake body's velocities, after marking islands for sleep and wake;
// this does the same, with the same arithmetic in the same order, to the bit.

class btCollisionObject;
class btDiscreteDynamicsWorld;
struct btContactSolverInfo;

namespace engine::detail {

// Does the world's solver pass for this substep if every island is one body and no contact or
// joint would reach the solver, and says so; else changes nothing and returns false. The bodies
// are the world's dynamic bodies in the order their islands were numbered (body i's island is
// i when it is alone).
bool solveLoneBodies(btDiscreteDynamicsWorld& world, btCollisionObject* const* bodies, int count,
                     const btContactSolverInfo& info);

} // namespace engine::detail
