/*
 * Puts a collider into its scene's physics world, takes it out again, and computes shape volumes.
 * A non-null m_proxy means it is in a world and leads back to it.
 */
#include <engine/physics/Collider.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>

#include <algorithm>

namespace engine {

Collider::~Collider() {
    if (m_proxy.p) m_proxy.p->world->remove(*this);
}

void Collider::onEnable() {
    Scene& scene = gameObject().scene();
    if (auto* sys = scene.engine().system<PhysicsSystem>())
        if (PhysicsWorld* w = sys->worldOf(scene)) w->add(*this);
}

void Collider::onDisable() {
    if (m_proxy.p) m_proxy.p->world->remove(*this);
}

PhysicsWorld* Collider::physicsWorld() const {
    return m_proxy.p ? m_proxy.p->world : nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (const detail::ColliderProxy* p = m_proxy.p) {
        if (p->body) return p->body->rb;
        // No body and nothing pending means static; while pending, or outside a world, the parents
        // are searched instead.
        if (!p->pending) return nullptr;
    }
    return gameObject().getComponentInParent<Rigidbody>();
}

float BoxCollider::volume(const Vec3& s) const {
    const Vec3 v = glm::abs(size.value()) * s;
    return v.x * v.y * v.z;
}

float SphereCollider::volume(const Vec3& s) const {
    // The largest axis scale wins: scale (1, 2, 3) triples the radius.
    const float r = radius * std::max({s.x, s.y, s.z});
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

float CapsuleCollider::volume(const Vec3& s) const {
    const int axis = std::clamp(direction.value(), 0, 2);
    const float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Height includes both caps: at scale 1, radius 0.5 and height 2 leave a cylinder of 1, and
    // height 1 or less leaves just the sphere.
    const float h = std::max(height * s[axis] - 2 * r, 0.0f);
    return math::kPi * r * r * h + 4.0f / 3.0f * math::kPi * r * r * r;
}

} // namespace engine
