#pragma once
// The physics the game calls: ray casts and gravity, over every loaded scene's world. The
// components live in their own headers, all included here.

#include <engine/physics/CharacterController.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/WheelCollider.h>

#include <limits>
#include <vector>

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Rigidbody* rigidbody = nullptr;
    // The body's transform when the collider belongs to one, else the collider's.
    Transform* transform = nullptr;
};

enum class QueryTriggers { Collide, Ignore };

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance. Inactive objects and disabled
    // colliders are not in the world, so they are never hit; triggers are hit unless ignored.
    static bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool raycast(const Ray& ray, RaycastHit& hit) { return raycast(ray, kInfinity, hit); }
    // Everything along the ray within maxDistance, nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              QueryTriggers triggers = QueryTriggers::Collide);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
};

} // namespace engine
