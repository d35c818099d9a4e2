#pragma once
// Poses in Bullet's terms, shared by the parts of the physics world: a transform's pose, and a
// plain shift such as from an object's origin to its body's centre of mass.

#include <engine/core/Transform.h>
#include <engine/physics/PhysicsWorld.h>

namespace engine::detail {

inline btTransform poseOf(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}
inline btTransform offset(const Vec3& v) {
    return btTransform(btQuaternion::getIdentity(), bt(v));
}

} // namespace engine::detail
