#pragma once
// A body moved by the physics world. Its shape is the compound of the colliders on its object
// and below it (down to the next body); its pose is written back to the transform after every
// physics step. Moving the transform from code teleports the body, keeping its velocity.

#include <engine/core/Core.h>

#include <vector>

namespace engine {

class WheelCollider;

namespace detail {
struct BodyProxy;
} // namespace detail

enum class ForceMode {
    Force,          // newtons, spread over the next physics step
    Acceleration,   // metres per second squared, whatever the mass, over the next step
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    // Kilograms.
    float mass = 1;
    // Linear and angular slowing, per second (0: none).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved by code only (its transform), pushing dynamic bodies out of its way.
    bool isKinematic = false;

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Metres per second, of the centre of mass.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Radians per second, in world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of a point (world) that moves with the body.
    Vec3 getPointVelocity(const Vec3& worldPoint) const;

    // In the object's own space (relative to its position and rotation, not scaled). By default
    // the volume-weighted centre of the body's colliders; a value set here sticks until
    // resetCenterOfMass().
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPosition,
                            ForceMode mode = ForceMode::Force);

    // Puts the body at a pose at rest: velocities, pending forces and the spin of its wheels are
    // cleared. What the runner's move command and a respawn need.
    void placeAt(const Vec3& position, const Quat& rotation);
    // Stops the body where it is.
    void stop();

    // Where the body is drawn this frame: physics moves it in fixed steps, and between two of
    // them it is shown part of the way from the pose before the last step to the pose after
    // it, by the share of the next step the frame's time has reached, so motion looks smooth
    // at any frame rate. A kinematic body glides the same way from where a step took it
    // from to where code had moved it before that step (in a fixed update). Only drawing and
    // views use it; the transform stays as physics or code left it. False (and the
    // transform's pose) when there is nothing to glide: not in a world, or moved by code
    // since the last step.
    bool drawnPose(Vec3& position, Quat& rotation) const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    const std::vector<WheelCollider*>& wheels() const;

    void onEnable() override;
    void onDisable() override;
    void reflect(FieldVisitor& v) override {
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
    }

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    detail::BodyProxy* m_proxy = nullptr;
    // Values set before the body joins the world, applied when it does.
    Vec3 m_velocity{0};
    Vec3 m_angularVelocity{0};
    bool m_comSet = false;
    Vec3 m_com{0};
    // Forces of mode Force/Acceleration collected for the next physics step.
    Vec3 m_force{0};
    Vec3 m_torque{0};
};

} // namespace engine
