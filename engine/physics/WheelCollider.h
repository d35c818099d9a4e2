#pragma once
// A suspended wheel of a vehicle, on a child object of the vehicle's Rigidbody. It is not a
// shape in the world: every physics step it casts a ray down its suspension, pushes the body
// up with a spring and damper, and grips the ground with tyre friction from two slip curves.
//
// The wheel spins on its own: its angular velocity is integrated from the motor torque, the
// brake torque and the tyre's longitudinal force with the inertia of a disc
// (0.5 * mass * radius^2), so rpm() is a real wheel speed, not the ground speed over the radius.
//
// Slips are velocities at the contact patch, in metres per second: forward slip is the tyre
// surface speed minus the ground speed along the wheel's heading (positive when spinning up),
// sideways slip the sideways speed of the contact patch. The curves turn a slip into a friction
// coefficient that scales the load on the wheel.

#include <engine/core/Core.h>

namespace engine {

class PhysicsWorld;

class Collider;
class Rigidbody;

namespace detail {
struct BodyProxy;
struct WheelBlock;
struct WheelLane;
struct WheelPack;
struct WheelProxy;
} // namespace detail

// The tyre's friction coefficient against slip: rising from 0 to the extremum, then easing to
// the asymptote and flat beyond it; both pieces have zero slope at the extremum and at the
// asymptote. `stiffness` scales the whole curve (0: no grip at all).
struct WheelFrictionCurve {
    float extremumSlip = 1;
    float extremumValue = 1;
    float asymptoteSlip = 2;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // Coefficient (before stiffness) at a slip of any sign.
    float evaluate(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

// The suspension: spring rate (N/m), damper rate (N s/m) and the rest point as a fraction of
// the suspension distance measured from full extension (0 hanging fully out, 1 fully in). The
// spring carries the wheel's share of the body's weight at the rest point, whatever its rate.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
};

struct WheelHit {
    Vec3 point{0}; // world
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0; // suspension force, newtons
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
public:
    // Mount point, in the object's space; the wheel hangs below it along the object's down.
    Vec3 center{0};
    float radius = 0.5f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{1, 1, 2, 0.5f, 1};
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    // Newton metres; motor positive drives forwards; brake acts against the spin.
    float motorTorque = 0;
    float brakeTorque = 0;
    // Degrees about the vehicle's up axis, as an Euler y angle: positive steers right.
    float steerAngle = 0;
    // Rolling resistance of the wheel, newton metres per radian per second.
    float wheelDampingRate = 0.25f;

    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);
    ~WheelCollider() override;

    // Revolutions per minute; positive rolling forwards.
    float rpm() const;
    bool isGrounded() const { return m_grounded; }
    bool getGroundHit(WheelHit& hit) const;
    // Centre and rotation of the wheel as it should be drawn: on the ground (or hanging), steered
    // and spun.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    // The centre of that pose alone, for a drawn wheel that steers and spins its own parts.
    Vec3 worldCentre() const;
    Rigidbody* attachedRigidbody() const;
    // The share of the body's mass this wheel carries.
    float sprungMass() const { return m_sprungMass; }

    void onEnable() override;
    void onDisable() override;
    void reflect(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // The ground under the wheel, once per physics step: a ray down the suspension, aimed
    // here and cast by the world, whose hit stands for a plane during the step's substeps.
    // The wheel's settings and spin for the step go into its lane.
    void aimProbe(float dt, detail::WheelLane& lane, detail::WheelBlock& block, int index);
    // One substep of every wheel of the awake vehicles, in packs of up to four vehicles side by
    // side (WheelSubsteps.cpp): where each wheel meets its ground plane at the body's current
    // pose, the suspension, then (once every wheel has pushed, so no tyre reacts to another
    // wheel's push alone) spin and tyre friction. The body's grounded wheels share the slip that
    // friction may remove, so together they never overshoot. The step's `first` substep lays
    // the packs out from the wheels' lanes; its `last` hands the contact, the spin and the hit
    // back to the wheels for the game.
    static void substep(std::vector<std::unique_ptr<detail::BodyProxy>>& bodies,
                        std::vector<detail::WheelPack>& packs, float h, bool first, bool last);
    static void layOutPacks(std::vector<std::unique_ptr<detail::BodyProxy>>& bodies,
                            std::vector<detail::WheelPack>& packs);
    static void handBack(const detail::WheelPack& pack);
    // One substep of a vehicle going alone, through its lanes (WheelSubstepsAlone.cpp).
    static void substepAlone(detail::BodyProxy& body, float h, bool last);
    void stopSpinning() { m_omega = 0; }
    // At rest and off the ground until the next step finds it again.
    void resetContact() {
        m_omega = 0;
        m_grounded = false;
        m_compression = 0;
    }

    detail::WheelProxy* m_proxy = nullptr;
    float m_omega = 0;     // rad/s
    float m_spinAngle = 0; // degrees, for drawing
    float m_sprungMass = 0;
    float m_compression = 0;
    bool m_grounded = false;
    WheelHit m_hit;
};

} // namespace engine
