#pragma once
// A wheel as one physics step's substeps see it. At the start of the step every wheel of a
// vehicle copies its settings, its spin and the ground its probe found into the vehicle's lanes,
// and its frame on the body and its ground plane into the vehicle's blocks of four. A vehicle
// alone then works through those and a copy of the body's motion, rather than through the
// components and Bullet's body for every push; vehicles in company are laid out from them in
// packs (see WheelPack.h). The step's last substep hands the results back to the components.
//
// The geometry of a substep (where each wheel meets its ground, the tyre's axes, how a push
// there turns the body) depends only on the body's pose, which stands still while the wheels
// push: for a vehicle alone it is worked out for four wheels side by side, in blocks laid out so
// the compiler can do the four at once. The pushes themselves go one wheel at a time, each
// seeing the body's motion as the wheels before it left it.

#include <engine/physics/WheelCollider.h>
#include <engine/physics/detail/TyreLaw.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine::detail {

inline constexpr int kWheelBlock = 4;

// The degrees a wheel has turned, within [0, 360), as math::repeat gives them: most steps leave
// them there already, and a wheel that came round once more takes 360 off exactly.
inline float turned(float degrees) {
    if (degrees >= 0 && degrees < 360) return degrees;
    if (degrees >= 360 && degrees < 720) return degrees - 360;
    return math::repeat(degrees, 360);
}

// Four vectors, by component.
struct BlockVec3 {
    float x[kWheelBlock] = {}, y[kWheelBlock] = {}, z[kWheelBlock] = {};
    Vec3 at(int i) const { return {x[i], y[i], z[i]}; }
    void set(int i, const Vec3& v) {
        x[i] = v.x;
        y[i] = v.y;
        z[i] = v.z;
    }
};

struct WheelBlock {
    // For the step: mount point, suspension up and steered heading in the body's (centre of
    // mass) frame, and the ground plane the probe found.
    BlockVec3 mountLocal, upLocal, steeredLocal, planePoint, planeNormal;
    float probeHit[kWheelBlock] = {}; // 1 where the probe found ground
    float reach[kWheelBlock] = {};    // travel + radius: the farthest the ground may be
    float travel[kWheelBlock] = {};
    // This substep, in world space.
    BlockVec3 up, contact, arm; // arm: from the body's centre of mass to the contact
    BlockVec3 forward, sideways;
    // The arm crossed with the ground's normal, the heading and the sideways axis: the body's
    // turning in one of those is its speed at the contact along it.
    BlockVec3 armXn, armXf, armXs;
    // How the body's spin changes per unit impulse at the contact, up the suspension, along the
    // heading and sideways.
    BlockVec3 spinUp, spinF, spinS;
    float facing[kWheelBlock] = {};   // the suspension's up against the ground's normal
    float toFacing[kWheelBlock] = {}; // its reciprocal
    float distance[kWheelBlock] = {};
    float compression[kWheelBlock] = {};
    float grounded[kWheelBlock] = {}; // 1 where the wheel reaches its ground
    // 1 / the length of the heading along the ground before it is made a unit, from the last
    // substep; 0 at the start of the step.
    float headingScale[kWheelBlock] = {};
};

// A friction curve made ready for the substeps: the ends of its pieces, and the reciprocals
// that turn its divisions into products.
struct TyreCurve {
    float extremumSlip = 1, extremumValue = 1, asymptoteSlip = 2, asymptoteValue = 0.5f;
    float toExtremum = 1, toAsymptote = 1; // reciprocals of the two pieces' spans
    float peak = 1;                        // the best coefficient on the curve
    float stiffness = 1;                   // never negative
    TyreCurve() = default;
    explicit TyreCurve(const WheelFrictionCurve& curve);
    // As WheelFrictionCurve::evaluate; here, as the substeps ask it several times per wheel.
    float evaluate(float slip) const { return tyreCoefficient(*this, slip); }
};

struct WheelLane {
    WheelCollider* wheel = nullptr;
    // The ground for the step.
    Collider* ground = nullptr;
    btRigidBody* groundBody = nullptr; // when the ground is a moving body
    // The settings, made safe once per step.
    float radius = 0.5f; // never below 1 cm
    float spring = 0;    // N/m
    float rest = 0;      // compression at the rest point, metres
    float preload = 0;   // the spring's force at the rest point: the sprung weight, newtons
    float damper = 0;    // N s/m
    float inertia = 0;   // of the wheel about its axle
    float inverseInertia = 0;
    float motorTorque = 0;
    float brakeTorque = 0; // never negative
    float dampingRate = 0; // rolling resistance
    TyreCurve forwardFriction, sidewaysFriction;
    // The body's response at the contact, from the step's first substep on the ground.
    bool responseKnown = false;
    float forwardResponse = 0, sidewaysResponse = 0;
    float inverseNormalResponse = 0; // 0 when the body cannot be pushed there
    // The reciprocal compliances of the tyre's grip, for the number of wheels on the ground they
    // were worked out for (0: not yet this step): held, rolling and sideways.
    float compliancesFor = 0;
    float toLocked = 0, toRolling = 0, toSideways = 0;
    // The current substep.
    float load = 0; // suspension force, newtons
    // Carried from substep to substep, and back to the component at the end of the step.
    float omega = 0;     // rad/s
    float spinAngle = 0; // degrees
};

} // namespace engine::detail
