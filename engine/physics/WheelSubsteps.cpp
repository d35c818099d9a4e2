// The wheels' work in each substep of a physics step: contact with the step's ground plane,
// suspension, spin and tyre friction. Vehicles in company go through it in packs of up to four,
// one per lane (see detail/WheelPack.h): wheel j of the four at once, stage by stage; a vehicle
// alone goes through plain floats (WheelSubstepsAlone.cpp). The bodies' motion is copied out of
// Bullet once per pack and substep and written back at the end: the wheels' pushes change only
// their velocities, and their poses stand still until Bullet steps.
//
// The suspension and tyre arithmetic is the same for both, written once over the lane type
// (detail/TyreLaw.h): every branch of the plain code is a choice between lanes here, where both
// sides are worked out and each lane keeps its own, so each vehicle comes out as it would going
// alone, to the last bit. What stays apart is how each lays out its wheels and bodies: the
// geometry here follows the plain code's operation for operation (WheelCompanyTest holds the two
// to the same bits). The engine never locks a body's axes (Bullet's linear and angular factors
// stay 1), so the pushes leave them out.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>
#include <engine/physics/detail/TyreLaw.h>
#include <engine/physics/detail/WheelPack.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::F4;
using detail::kLeastFacing;
using detail::M4;
using detail::PackWheel;
using detail::splat;
using detail::SubstepShares;
using detail::V3;
using detail::WheelPack;

namespace {

// The bodies of a pack during the wheels' part of a substep: their poses and inertia, which stand
// still, and their velocities, which the pushes change. Lanes past the pack's vehicles repeat its
// first body and are never written back.
struct Motion {
    V3 o;            // centre of mass
    detail::M33 b;   // basis
    detail::M33 inv; // inverse inertia in world space
    F4 inverseMass;
    V3 linear, angular;

    explicit Motion(const WheelPack& p) {
        const btRigidBody* bodies[4];
        for (int l = 0; l < 4; ++l)
            bodies[l] = p.bodies[l < p.vehicles ? l : 0]->body.get();
        for (int i = 0; i < 3; ++i) {
            gather(
                b.m[i], [&](int l) -> auto& {
                    return bodies[l]->getWorldTransform().getBasis()[i];
                });
            gather(
                inv.m[i], [&](int l) -> auto& { return bodies[l]->getInvInertiaTensorWorld()[i]; });
        }
        gather(
            o, [&](int l) -> auto& { return bodies[l]->getWorldTransform().getOrigin(); });
        gather(
            linear, [&](int l) -> auto& { return bodies[l]->getLinearVelocity(); });
        gather(
            angular, [&](int l) -> auto& { return bodies[l]->getAngularVelocity(); });
        for (int l = 0; l < 4; ++l)
            inverseMass[l] = bodies[l]->getInvMass();
    }
    // Four bodies' vectors (`of(lane)`) by component.
    template <class Of>
    static void gather(F4 (&to)[3], Of of) {
#if defined(__SSE__)
        // Bullet keeps a vector in four floats: the four of them, transposed.
        __m128 r0 = _mm_loadu_ps(&of(0).x()), r1 = _mm_loadu_ps(&of(1).x());
        __m128 r2 = _mm_loadu_ps(&of(2).x()), r3 = _mm_loadu_ps(&of(3).x());
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        to[0] = r0;
        to[1] = r1;
        to[2] = r2;
#else
        for (int l = 0; l < 4; ++l) {
            const btVector3& v = of(l);
            to[0][l] = v.x();
            to[1][l] = v.y();
            to[2][l] = v.z();
        }
#endif
    }
    template <class Of>
    static void gather(V3& to, Of of) {
        F4 c[3];
        gather(c, of);
        to = {c[0], c[1], c[2]};
    }
    // The bodies' speeds at a contact along a direction, from the arm crossed with it.
    F4 speedAlong(const V3& direction, const V3& armCrossed) const {
        return dot(linear, direction) + dot(angular, armCrossed);
    }
    // An impulse of `j` along `direction`, which turns the body by `spin` per unit, where `on`.
    void push(M4 on, const V3& direction, const V3& spin, F4 j) {
        linear = select(on, linear + direction * (j * inverseMass), linear);
        angular = select(on, angular + spin * j, angular);
    }
    void writeBack(const WheelPack& p) const {
        for (int l = 0; l < p.vehicles; ++l) {
            btRigidBody& body = *p.bodies[l]->body;
            body.setLinearVelocity(btVector3(linear.x[l], linear.y[l], linear.z[l]));
            body.setAngularVelocity(btVector3(angular.x[l], angular.y[l], angular.z[l]));
        }
    }
};

// Where wheel j of each vehicle meets its ground plane at the body's pose.
void placeWheel(const Motion& m, PackWheel& w) {
    w.up = m.b * w.upLocal;
    const V3 p = m.b * w.mountLocal + m.o;
    const V3& n = w.planeNormal;
    const F4 facing = dot(w.up, n);
    const F4 least = splat(kLeastFacing);
    const F4 distance = dot(p - w.planePoint, n) / detail::max(facing, least);
    w.facing = facing;
    w.distance = distance;
    w.grounded = w.probeHit & (facing >= least) & (distance <= w.reach);
    w.compression = detail::suspensionCompression(w.reach, distance, w.travel);
    w.contact = p - w.up * distance;
    w.arm = w.contact - m.o;
}

// The lanes whose wheel has not had its body's response at the contact worked out this step:
// it is worked out at the step's first substep on the ground, as the body turns too little
// within a step to work it out again.
inline M4 freshResponse(const PackWheel& w) {
    return w.grounded & ~w.responseKnown;
}

// The suspension's reciprocal facing, and how a push at the contact along the ground's normal
// or up the suspension moves the body.
void aimSuspension(const Motion& m, PackWheel& w) {
    w.toFacing = detail::reciprocalFacing(w.facing);
    w.armXn = cross(w.arm, w.planeNormal);
    w.spinUp = m.inv * cross(w.arm, w.up);
    const M4 fresh = freshResponse(w);
    if (!detail::any(fresh)) return;
    const F4 normal = m.inverseMass + dot(w.armXn, m.inv * w.armXn);
    w.inverseNormalResponse =
        detail::select(fresh, detail::reciprocalCompliance(normal), w.inverseNormalResponse);
}

// The tyre's heading along the ground before it is made a unit. Returns the lanes whose heading
// needs working out afresh: new this step, or next to nothing.
M4 headWheel(const Motion& m, PackWheel& w) {
    const V3 heading = m.b * w.steeredLocal;
    const F4 along = dot(heading, w.planeNormal);
    w.forward = heading - w.planeNormal * along;
    w.headingLength2 = dot(w.forward, w.forward);
    return ((w.headingLength2 < 1e-4f) | (w.headingScale == 0)) & w.probeHit;
}

// The tyre's axes, and how pushes at the contact along them move the body. `unsure` are the
// lanes where a wheel of the same block of four (see WheelLane.h) needs its heading worked out
// afresh.
void aimTyre(const Motion& m, PackWheel& w, M4 unsure) {
    const F4 length2 = w.headingLength2;
    F4 scale = detail::refinedHeadingScale(w.headingScale, length2);
    if (detail::any(unsure)) {
        // Steered straight into the ground, any heading along it will do: n x (1, 0, 0) x n.
        const V3& n = w.planeNormal;
        const V3 g{n.y * n.y + n.z * n.z, -n.x * n.y, -n.x * n.z};
        const M4 flat = unsure & (length2 < 1e-8f);
        w.forward = select(flat, g, w.forward);
        const F4 l2 = detail::select(flat, dot(g, g), length2);
        const F4 exact = detail::select(l2 > 0, 1 / detail::sqrt(l2), splat(0));
        scale = detail::select(unsure, exact, scale);
    }
    w.headingScale = scale;
    w.forward = w.forward * scale;
    w.sideways = cross(w.planeNormal, w.forward);
    w.armXf = cross(w.arm, w.forward);
    w.armXs = cross(w.arm, w.sideways);
    w.spinF = m.inv * w.armXf;
    w.spinS = m.inv * w.armXs;
    const M4 fresh = freshResponse(w);
    if (!detail::any(fresh)) return;
    w.forwardResponse =
        detail::select(fresh, m.inverseMass + dot(w.armXf, w.spinF), w.forwardResponse);
    w.sidewaysResponse =
        detail::select(fresh, m.inverseMass + dot(w.armXs, w.spinS), w.sidewaysResponse);
    w.responseKnown |= w.grounded;
}

// The spring carries the wheel's share of the weight at the rest point, and when bottomed out the
// bump stop takes what is left of the closing speed.
void suspend(Motion& m, PackWheel& w, const SubstepShares<F4>& q) {
    const V3& n = w.planeNormal;
    const M4 on = w.grounded;
    // How fast the wheel closes on the ground: along the ground's normal, so the body's speed
    // along a tilted suspension axis does not count.
    const F4 closing = -m.speedAlong(n, w.armXn) * w.toFacing;
    const F4 force = detail::springImpulse(w, closing, w.facing, w.compression, q);
    m.push(on, w.up, w.spinUp, force);
    w.load = force * w.facing * q.perTime;
    const M4 bottomed = on & ~(w.distance >= w.radius);
    if (!detail::any(bottomed)) return;
    const F4 stillClosing = -m.speedAlong(n, w.armXn);
    const M4 stopping = bottomed & (stillClosing > 0);
    if (!detail::any(stopping)) return;
    const F4 stop = detail::bumpStopImpulse(w, stillClosing, w.facing, w.toFacing, q);
    m.push(stopping, n, m.inv * w.armXn, stop);
    w.load = detail::select(stopping, w.load + stop * q.perTime, w.load);
}

// Spin and tyre friction where the wheel is on the ground; where it is not, it only spins.
void grip(Motion& m, PackWheel& w, const SubstepShares<F4>& q) {
    const F4 vLong = m.speedAlong(w.forward, w.armXf);
    const F4 vLat = m.speedAlong(w.sideways, w.armXs);
    const M4 on = w.grounded;
    const M4 stale = on & (q.wheels != w.compliancesFor);
    if (detail::any(stale)) detail::shareGrip(w, stale, q);
    const detail::TyreGrip<F4> g = detail::gripTyre(w, vLong, vLat, q.h);
    detail::keepSpin(w, detail::select(on, g.omega, detail::spinFree(w, q.h)), q.h);
    m.push(on, w.forward, w.spinF, g.jLong);
    m.push(on, w.sideways, w.spinS, g.jLat);
    w.forwardSlip = g.slip;
    w.sidewaysSlip = vLat;
}

void substepPack(WheelPack& p, float h) {
    Motion m(p);
    const int count = static_cast<int>(p.wheels.size());
    F4 grounded = splat(0);
    for (int j = 0; j < count; ++j) {
        placeWheel(m, p.wheels[j]);
        grounded += detail::ones(p.wheels[j].grounded);
    }
    const SubstepShares<F4> q(h, grounded);
    for (int j = 0; j < count; ++j) {
        PackWheel& w = p.wheels[j];
        aimSuspension(m, w);
        suspend(m, w, q);
    }
    // Once every wheel has pushed up, so no tyre reacts to another wheel's push alone, spin and
    // friction; block by block of four wheels, as the probes laid them out, since a block's
    // headings are made units the same way for all four.
    for (int first = 0; first < count; first += detail::kWheelBlock) {
        const int end = std::min(first + detail::kWheelBlock, count);
        M4 unsure{};
        for (int j = first; j < end; ++j)
            unsure |= headWheel(m, p.wheels[j]);
        for (int j = first; j < end; ++j) {
            PackWheel& w = p.wheels[j];
            aimTyre(m, w, unsure);
            grip(m, w, q);
        }
    }
    m.writeBack(p);
}

} // namespace

namespace detail {

TyreCurve::TyreCurve(const WheelFrictionCurve& c)
    : extremumSlip(std::max(c.extremumSlip, 1e-4f)), extremumValue(c.extremumValue),
      asymptoteSlip(std::max(c.asymptoteSlip, extremumSlip)), asymptoteValue(c.asymptoteValue),
      toExtremum(1 / extremumSlip),
      toAsymptote(asymptoteSlip > extremumSlip ? 1 / (asymptoteSlip - extremumSlip) : 0),
      peak(std::max(c.extremumValue, c.asymptoteValue)), stiffness(std::max(c.stiffness, 0.0f)) {}

} // namespace detail

float WheelFrictionCurve::evaluate(float slip) const {
    return detail::TyreCurve(*this).evaluate(slip);
}

// The vehicles' wheels in this substep, pack after pack; the packs are laid out at the step's
// first substep (WheelPacks.cpp), and the last hands the results back to the components.
void WheelCollider::substep(std::vector<std::unique_ptr<detail::BodyProxy>>& bodies,
                            std::vector<WheelPack>& packs, float h, bool first, bool last) {
    if (first) layOutPacks(bodies, packs);
    for (WheelPack& p : packs) {
        if (p.vehicles == 1) {
            substepAlone(*p.bodies[0], h, last);
            continue;
        }
        substepPack(p, h);
        if (last) handBack(p);
    }
}

} // namespace engine
