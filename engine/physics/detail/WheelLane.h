#pragma once
// A wheel as one physics step's probe leaves it for the substeps. At the start of the step every
// wheel of a vehicle copies its settings, its spin and the ground its probe found into the
// vehicle's lanes, and its frame on the body and its ground plane into the vehicle's blocks of
// four; the step's first substep lays those out in packs of vehicles (see WheelPack.h), which the
// substeps work through rather than through the components and Bullet's body for every push.

#include <engine/physics/WheelCollider.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine::detail {

inline constexpr int kWheelBlock = 4;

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
    // As WheelFrictionCurve::evaluate, which the substeps work out four lanes at a time.
    float evaluate(float slip) const {
        const float s = std::fabs(slip);
        if (s <= extremumSlip) {
            // Eases out into the extremum with zero slope.
            const float t = s * toExtremum;
            return extremumValue * t * (2 - t);
        }
        if (s >= asymptoteSlip) return asymptoteValue;
        const float t = (s - extremumSlip) * toAsymptote;
        return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    }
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
    // Carried from substep to substep, and back to the component at the end of the step.
    float omega = 0;     // rad/s
    float spinAngle = 0; // degrees
};

} // namespace engine::detail
