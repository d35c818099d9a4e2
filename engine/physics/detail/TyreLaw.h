#pragma once
// The tyre and suspension arithmetic of the wheels' substeps, written once over the lane type:
// plain `float` for a vehicle going alone (WheelSubstepsAlone.cpp), `F4` for a pack of four
// (WheelSubsteps.cpp), where each lane is one vehicle. A choice is a select between both sides,
// which the compiler turns back into a branch for plain floats; the operations and their order
// are the same for both, so a vehicle drives to the same bits alone as in company.
//
// The wheel `W` is a WheelLane or a PackWheel: both name their settings and state alike.

#include <engine/math/Math.h>
#include <engine/physics/detail/Float4.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

// No tyre grips harder than this times its load, whatever its curve says: tunings with friction
// values in the millions then mean "as much grip as a tyre can have", not a catapult.
inline constexpr float kMaxGrip = 1.5f;
// Below this slip (m/s) the tyre holds like static friction, up to the curve's best value, so a
// braked vehicle stops dead and a parked one does not creep.
inline constexpr float kHoldSlip = 0.5f;
inline constexpr float kMaxOmega = 2000; // rad/s
// A suspension that faces its ground more steeply than this finds no contact on it.
inline constexpr float kLeastFacing = 0.1f;

// The substep's length, and the share of the pushes each of the grounded wheels may take.
template <class T>
struct SubstepShares {
    T h, perTime;       // the substep and its reciprocal
    T wheels, perWheel; // grounded wheels (at least one) and the reciprocal
    T perWheelAndTime;  // 1 / (wheels h)

    SubstepShares(float substep, T grounded)
        : h(lanes<T>(substep)), perTime(lanes<T>(1 / substep)), wheels(max(grounded, lanes<T>(1))),
          perWheel(1 / wheels), perWheelAndTime(1 / (wheels * substep)) {}
};

// How far the suspension is pushed in, with the ground `distance` from the mount along it.
template <class T>
T suspensionCompression(T reach, T distance, T travel) {
    return clamp(reach - distance, lanes<T>(0), travel);
}

// 1 / facing where the wheel is on the ground; the sum keeps it free of branches.
template <class T>
T reciprocalFacing(T facing) {
    const T least = lanes<T>(kLeastFacing);
    const T under = ones(facing < least);
    return 1 / (facing + under * (least - facing));
}

// 1 / the length of the tyre's heading along the ground, which was `last` a substep ago: the
// body has turned a little since, and two Newton steps from there give it to the float's
// precision, with no square root or division.
template <class T>
T refinedHeadingScale(T last, T length2) {
    const T s = last * (1.5f - 0.5f * length2 * last * last);
    return s * (1.5f - 0.5f * length2 * s * s);
}

// A friction curve's coefficient at a slip (TyreCurve or TyreCurve4).
template <class Curve, class T>
T tyreCoefficient(const Curve& c, T slip) {
    const T s = abs(slip);
    // Eases out into the extremum with zero slope.
    const auto rising = s <= c.extremumSlip;
    const T t0 = s * c.toExtremum;
    const T below = c.extremumValue * t0 * (2 - t0);
    if (all(rising)) return below; // as most tyres are most of the time
    const T t = (s - c.extremumSlip) * c.toAsymptote;
    const T easing = c.extremumValue + (c.asymptoteValue - c.extremumValue) * t * t * (3 - 2 * t);
    return select(rising, below, select(s >= c.asymptoteSlip, c.asymptoteValue, easing));
}

// The most impulse per second the tyre can take at a slip under a load.
template <class Curve, class T>
T tyreBound(const Curve& curve, T slip, T load) {
    const T a = abs(slip);
    T coeff = tyreCoefficient(curve, a);
    if (const auto holds = a < kHoldSlip; any(holds))
        coeff = select(holds, max(coeff, curve.peak * (1 - a * (1 / kHoldSlip))), coeff);
    coeff = coeff * curve.stiffness;
    return clamp(coeff, lanes<T>(0), lanes<T>(kMaxGrip)) * load;
}

// The friction impulse for a slip: what the curve allows over the substep, but never more than
// removes the slip, given how much the slip changes per unit impulse (the compliance, here its
// reciprocal: 0 where no impulse changes it).
template <class Curve, class T>
T frictionImpulse(const Curve& curve, T slip, T toCompliance, T load, T h) {
    const auto none = (slip == 0) | (toCompliance == 0);
    if (all(none)) return lanes<T>(0);
    const T bound = tyreBound(curve, slip, load) * h;
    const T j = copysign(min(bound, abs(slip) * toCompliance), slip);
    return select(none, lanes<T>(0), j);
}

// 1 / compliance, or 0 for none.
template <class T>
T reciprocalCompliance(T compliance) {
    return select(compliance > 0, 1 / compliance, lanes<T>(0));
}

// The spring's impulse over the substep, for a wheel closing on its ground at `closing` along
// the ground's normal: the spring carries the wheel's share of the weight at the rest point;
// the damper may stop the suspension's motion within the substep but never turn it round.
template <class W, class T>
T springImpulse(const W& w, T closing, T facing, T compression, const SubstepShares<T>& q) {
    const T normalMass = facing * w.inverseNormalResponse;
    const T maxDamping = abs(closing) * normalMass * q.perWheelAndTime;
    const T damping = clamp(w.damper * closing, -maxDamping, maxDamping);
    return max(lanes<T>(0), w.preload + w.spring * (compression - w.rest) + damping) * q.h;
}

// Bottomed out, the bump stop's impulse along the ground's normal takes what is left of the
// closing speed.
template <class W, class T>
T bumpStopImpulse(const W& w, T stillClosing, T facing, T toFacing, const SubstepShares<T>& q) {
    const T normalMass = facing * w.inverseNormalResponse;
    return stillClosing * normalMass * toFacing * q.perWheel;
}

// The reciprocal compliances of the tyre's grip, held, rolling and sideways, where `stale`:
// how much one impulse changes the body's speed at the contact; every grounded wheel pushes at
// once, so each may only take its share. The same until a wheel lands or leaves the ground.
template <class W, class M, class T>
void shareGrip(W& w, M stale, const SubstepShares<T>& q) {
    const T bodyLong = q.wheels * w.forwardResponse;
    const T wheelLong = w.radius * w.radius * w.inverseInertia;
    w.toLocked = select(stale, reciprocalCompliance(bodyLong), w.toLocked);
    w.toRolling = select(stale, reciprocalCompliance(wheelLong + bodyLong), w.toRolling);
    w.toSideways = select(stale, reciprocalCompliance(q.wheels * w.sidewaysResponse), w.toSideways);
    w.compliancesFor = select(stale, q.wheels, w.compliancesFor);
}

// What a tyre on the ground does in a substep.
template <class T>
struct TyreGrip {
    T jLong, jLat; // the friction impulses along the heading and sideways
    T omega;       // the wheel's spin after them
    T slip;        // the longitudinal slip they answered
};

// Spin and tyre friction for a wheel on the ground, which the body meets at `vLong` along its
// heading and `vLat` sideways. Each substep calls it once per wheel, from one place: inlined
// there, as when it was written out in each, it costs no call and no copy of the result.
template <class W, class T>
[[gnu::always_inline]] inline TyreGrip<T> gripTyre(const W& w, T vLong, T vLat, T h) {
    const T r = w.radius, load = w.load;
    const T inertia = w.inertia, toInertia = w.inverseInertia;

    // Spin from the motor and rolling resistance.
    T omega = w.omega + h * w.motorTorque * toInertia;
    const T resistance = h * w.dampingRate * omega * toInertia;
    omega = omega - select(abs(resistance) > abs(omega), omega, resistance);

    // Longitudinal: the brake holds the wheel still if it can; otherwise it slips at its full
    // torque and the tyre grips the turning wheel.
    const T brakeImpulse = h * w.brakeTorque;
    T slip = omega * r - vLong;
    T jLong = lanes<T>(0);
    decltype(slip < slip) locked{};
    if (const auto braking = brakeImpulse > 0; any(braking)) {
        const T jLocked = frictionImpulse(w.forwardFriction, -vLong, w.toLocked, load, h);
        const T holding = jLocked * r - inertia * omega;
        locked = braking & (abs(holding) <= brakeImpulse);
        const auto slipping = andNot(braking, locked);
        omega = select(slipping, omega + copysign(brakeImpulse, holding) * toInertia, omega);
        slip = select(locked, -vLong, select(slipping, omega * r - vLong, slip));
        jLong = jLocked;
    }
    if (!all(locked))
        jLong =
            select(locked, jLong, frictionImpulse(w.forwardFriction, slip, w.toRolling, load, h));
    T jLat = frictionImpulse(w.sidewaysFriction, -vLat, w.toSideways, load, h);

    // Both directions share one grip.
    const T cap = kMaxGrip * load * h;
    const T total2 = jLong * jLong + jLat * jLat;
    if (const auto over = (total2 > cap * cap) & (total2 > 0); any(over)) {
        const T scale = cap / sqrt(total2);
        jLong = select(over, jLong * scale, jLong);
        jLat = select(over, jLat * scale, jLat);
    }
    omega = select(locked, lanes<T>(0), omega - jLong * r * toInertia);
    return {jLong, jLat, omega, slip};
}

// Off the ground the wheel only spins, driven, braked and slowed by its rolling resistance.
template <class W, class T>
T spinFree(const W& w, T h) {
    const T toInertia = w.inverseInertia;
    const T driven = w.omega + h * w.motorTorque * toInertia;
    const T slowing = h * (w.brakeTorque + w.dampingRate * abs(driven)) * toInertia;
    return select(abs(driven) <= slowing, lanes<T>(0), driven - copysign(slowing, driven));
}

// The spin the wheel keeps, and the degrees it turns through in the substep.
template <class W, class T>
void keepSpin(W& w, T omega, T h) {
    w.omega = clamp(omega, lanes<T>(-kMaxOmega), lanes<T>(kMaxOmega));
    w.spinAngle = w.spinAngle + w.omega * h * math::kRad2Deg;
}

} // namespace engine::detail
