#pragma once
// Colliders: the shapes an object has in the physics world.
//
// A collider takes its object's world transform, parents and scale included. A collider on an
// object with a Rigidbody, or on any object below one, is part of that body (the body nearest
// above it); every other collider is static and follows its transform when code moves it. A
// trigger collider has no contact response: it reports what enters, stays in and leaves it.
// Colliders of inactive objects and disabled colliders are not in the world at all.

#include <engine/core/Core.h>
#include <engine/physics/ColliderSetting.h>
#include <engine/render/Mesh.h>

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody;
class Collider;
class PhysicsWorld;

namespace detail {
struct ColliderProxy;

// A pointer to the physics world's bookkeeping that a copy of a component does not share: a
// copy made from a template starts outside the world and joins it on its own.
template <class T>
struct Unshared {
    T* p = nullptr;
    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) {
        p = nullptr;
        return *this;
    }
};

// What a collider's shape is made of; the world rebuilds a shape when this changes.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh, Controller };
    Kind kind = Kind::Box;
    Vec4 params{0};
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    bool operator==(const ShapeDesc&) const = default;
};
} // namespace detail

// One point of a collision contact, as seen from the side that receives the report.
struct ContactPoint {
    Vec3 point{0};
    // Points from the other collider towards this one.
    Vec3 normal{0, 1, 0};
    // Negative when the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision report (onCollisionEnter), as seen from the side that receives it.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, if it has one
    Object* gameObject = nullptr;   // the other collider's object
    Transform* transform = nullptr; // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    // This side's velocity minus the other side's, just before they met.
    Vec3 relativeVelocity{0};
};

class Collider : public Behaviour {
public:
    // The settings below are noticed when written (ColliderSetting.h): write whole values.
    ColliderSetting<bool> isTrigger = false;
    // Offset of the shape in the object's own (scaled) space.
    ColliderSetting<Vec3> center{Vec3(0)};

    ~Collider() override;

    // The body this collider is part of (or, for a trigger, moves with); null for a static one.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world now (enabled on an active object).
    bool inWorld() const { return m_proxy.p != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void reflect(FieldVisitor& v) override {
        v("isTrigger", isTrigger.edit());
        v("center", center.edit());
    }

    // The shape as the world builds it; volume in the object's scaled space.
    virtual detail::ShapeDesc shapeDesc() const = 0;
    virtual float volume(const Vec3& scale) const = 0;

protected:
    // The world this collider is in, or null.
    PhysicsWorld* physicsWorld() const;

private:
    friend class PhysicsWorld;
    detail::Unshared<detail::ColliderProxy> m_proxy;
};

class BoxCollider : public Collider {
public:
    ColliderSetting<Vec3> size{Vec3(1)};

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Box, Vec4(size.value(), 0)};
    }
    float volume(const Vec3& s) const override;
    void reflect(FieldVisitor& v) override {
        Collider::reflect(v);
        v("size", size.edit());
    }
};

class SphereCollider : public Collider {
public:
    ColliderSetting<float> radius = 0.5f;

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Sphere, Vec4(radius.value(), 0, 0, 0)};
    }
    float volume(const Vec3& s) const override;
    void reflect(FieldVisitor& v) override {
        Collider::reflect(v);
        v("radius", radius.edit());
    }
};

class CapsuleCollider : public Collider {
public:
    ColliderSetting<float> radius = 0.5f;
    // Full length, caps included; never less than twice the radius.
    ColliderSetting<float> height = 2;
    // Axis of the capsule in the object's space: 0 x, 1 y, 2 z.
    ColliderSetting<int> direction = 1;

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Capsule,
                Vec4(radius.value(), height.value(), static_cast<float>(direction.value()), 0)};
    }
    float volume(const Vec3& s) const override;
    void reflect(FieldVisitor& v) override {
        Collider::reflect(v);
        v("radius", radius.edit());
        v("height", height.edit());
        v("direction", direction.edit());
    }
};

// A static triangle mesh (roads, terrain, buildings). On a moving body it is left out, since a
// concave mesh cannot be simulated as a dynamic shape; on a kinematic body it moves with it.
class MeshCollider : public Collider {
public:
    MeshPtr sharedMesh;

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Mesh, Vec4(0), sharedMesh.get(),
                sharedMesh ? sharedMesh->version : 0};
    }
    float volume(const Vec3&) const override { return 0; }
    void reflect(FieldVisitor& v) override {
        Collider::reflect(v);
        v("sharedMesh", sharedMesh);
    }
};

} // namespace engine
