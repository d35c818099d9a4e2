#pragma once
// An upright capsule moved by code: move() sweeps it through the world, sliding along what it
// meets and climbing steps up to stepOffset. It pushes nothing itself; every collider it touches
// while moving is reported to the components of its own object (onControllerColliderHit), where
// the game decides what to push. Dynamic bodies collide with it as with a kinematic body, and
// triggers see it.

#include <engine/physics/Collider.h>

namespace engine {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline bool any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

struct ControllerColliderHit {
    class CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Object* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the hit collider's body; null for a static one
    Transform* transform = nullptr;
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    // The whole move's direction, normalised, and how far the capsule had gone when it hit.
    Vec3 moveDirection{0};
    float moveLength = 0;
};

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    // Steepest ground, in degrees, that counts as floor.
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    // Gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;
    // Moves shorter than this are ignored.
    float minMoveDistance = 0.001f;

    // Moves by `motion` (world, metres) and reports the colliders touched on the way.
    CollisionFlags move(const Vec3& motion);
    bool isGrounded() const { return m_grounded; }
    CollisionFlags collisionFlags() const { return m_flags; }
    // What the last move achieved, per second of the frame's game time.
    Vec3 velocity() const { return m_velocity; }

    detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Controller, Vec4(radius, height, 0, 0)};
    }
    float volume(const Vec3&) const override { return 0; }
    void reflect(FieldVisitor& v) override {
        Collider::reflect(v);
        v("radius", radius);
        v("height", height);
        v("slopeLimit", slopeLimit);
        v("stepOffset", stepOffset);
        v("skinWidth", skinWidth);
        v("minMoveDistance", minMoveDistance);
    }

private:
    CollisionFlags m_flags = CollisionFlags::None;
    bool m_grounded = false;
    Vec3 m_velocity{0};
};

} // namespace engine
