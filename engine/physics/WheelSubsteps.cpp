// The wheels' work in each substep of a physics step: contact with the step's ground plane,
// suspension, spin and tyre friction, for every wheel of one vehicle at a time. The body's
// motion is copied out of Bullet once per vehicle and substep and written back at the end: the
// wheels' pushes change only its velocities, and its pose stands still until Bullet steps.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::toVec;
using detail::WheelLane;

namespace {

// No tyre grips harder than this times its load, whatever its curve says: tunings with friction
// values in the millions then mean "as much grip as a tyre can have", not a catapult.
constexpr float kMaxGrip = 1.5f;
// Below this slip (m/s) the tyre holds like static friction, up to the curve's best value, so a
// braked vehicle stops dead and a parked one does not creep.
constexpr float kHoldSlip = 0.5f;
constexpr float kMaxOmega = 2000; // rad/s

// The body's motion during the wheels' part of a substep, as Bullet would change it.
struct BodyMotion {
    btTransform pose; // of the centre of mass
    const btVector3& origin = pose.getOrigin();
    const btMatrix3x3& basis = pose.getBasis();
    btVector3 linear, angular;
    btScalar inverseMass;
    btMatrix3x3 inverseInertia; // world
    btVector3 linearFactor, angularFactor;

    explicit BodyMotion(const btRigidBody& b)
        : pose(b.getWorldTransform()), linear(b.getLinearVelocity()),
          angular(b.getAngularVelocity()), inverseMass(b.getInvMass()),
          inverseInertia(b.getInvInertiaTensorWorld()), linearFactor(b.getLinearFactor()),
          angularFactor(b.getAngularFactor()) {}

    btVector3 velocityAt(const btVector3& arm) const { return linear + angular.cross(arm); }
    void applyImpulse(const btVector3& impulse, const btVector3& arm) {
        if (inverseMass == 0) return;
        linear += impulse * linearFactor * inverseMass;
        angular += inverseInertia * arm.cross(impulse * linearFactor) * angularFactor;
    }
    // How much an impulse at a point along a direction changes the speed there.
    btScalar impulseDenominator(const btVector3& at, const btVector3& direction) const {
        const btVector3 arm = at - origin;
        const btVector3 c = arm.cross(direction);
        return inverseMass + direction.dot((c * inverseInertia).cross(arm));
    }
};

float tyreBound(const WheelFrictionCurve& curve, float slip, float load) {
    const float a = std::fabs(slip);
    float coeff = curve.evaluate(a);
    if (a < kHoldSlip) {
        const float peak = std::max(curve.extremumValue, curve.asymptoteValue);
        coeff = std::max(coeff, peak * (1 - a / kHoldSlip));
    }
    coeff *= std::max(curve.stiffness, 0.0f);
    return std::clamp(coeff, 0.0f, kMaxGrip) * load;
}

// The friction impulse for a slip: what the curve allows over the substep, but never more than
// removes the slip, given how much the slip changes per unit impulse (`compliance`).
float frictionImpulse(const WheelFrictionCurve& curve, float slip, float compliance, float load,
                      float h) {
    if (slip == 0 || compliance <= 0) return 0;
    const float bound = tyreBound(curve, slip, load) * h;
    return std::copysign(std::min(bound, std::fabs(slip) / compliance), slip);
}

// How fast the body moves at the wheel's contact, against the ground there.
btVector3 contactVelocity(const BodyMotion& m, const WheelLane& w) {
    btVector3 v = m.velocityAt(w.contact - m.origin);
    if (const btRigidBody* ground = w.groundBody)
        v -= ground->getVelocityInLocalPoint(w.contact - ground->getWorldTransform().getOrigin());
    return v;
}

// The tyre's axes on the ground: its steered heading along the ground, and across it.
void tyreAxes(const BodyMotion& m, const btVector3& steeredLocal, const btVector3& n,
              btVector3& forward, btVector3& sideways) {
    const btVector3 heading = m.basis * steeredLocal;
    forward = heading - n * heading.dot(n);
    if (forward.length2() < 1e-8f) forward = n.cross(btVector3(1, 0, 0)).cross(n);
    forward.normalize();
    sideways = n.cross(forward);
}

// Pushes the body and, against it, the ground when that is a body that moves.
void push(BodyMotion& m, const WheelLane& w, const btVector3& impulse, const btVector3& arm) {
    m.applyImpulse(impulse, arm);
    btRigidBody* ground = w.groundBody;
    if (!ground || ground->isStaticOrKinematicObject()) return;
    ground->applyImpulse(-impulse, w.contact - ground->getWorldTransform().getOrigin());
    ground->activate(true);
}

// Where the wheel meets the step's ground plane at the body's pose; false when out of reach.
bool findContact(const BodyMotion& m, WheelLane& w) {
    const btVector3 mount = m.pose * w.mountLocal;
    w.up = m.basis * w.upLocal;
    w.grounded = false;
    if (!w.probeHit) return false;
    const float facing = w.up.dot(w.planeNormal);
    if (facing < 0.1f) return false;
    const float distance = (mount - w.planePoint).dot(w.planeNormal) / facing;
    if (distance > w.reach) return false;
    w.hitDistance = distance;
    w.contact = mount - w.up * distance;
    w.compression = std::clamp(w.reach - distance, 0.0f, w.travel);
    w.grounded = true;
    if (!w.responseKnown) {
        // How much an impulse at the contact moves the body there, along the ground's normal
        // and the tyre's axes: the body turns too little within a step to work it out again.
        btVector3 forward, sideways;
        tyreAxes(m, w.steeredLocal, w.planeNormal, forward, sideways);
        w.normalResponse = m.impulseDenominator(w.contact, w.planeNormal);
        w.forwardResponse = m.impulseDenominator(w.contact, forward);
        w.sidewaysResponse = m.impulseDenominator(w.contact, sideways);
        w.responseKnown = true;
    }
    return true;
}

// The spring carries the wheel's share of the weight at the rest point; the damper may stop
// the suspension's motion within the substep but never turn it round.
void suspend(BodyMotion& m, WheelLane& w, float h, float wheels) {
    const btVector3 arm = w.contact - m.origin;
    const btVector3 v = contactVelocity(m, w);
    // How fast the wheel closes on the ground: along the ground's normal, so the body's speed
    // along a tilted suspension axis does not count.
    const btVector3& n = w.planeNormal;
    const float facing = std::max(w.up.dot(n), 0.1f);
    const float closing = -v.dot(n) / facing;
    const float denominator = w.normalResponse;
    const float normalMass = denominator > 0 ? facing / denominator : 0;
    const float maxDamping = std::fabs(closing) * normalMass / (wheels * h);
    const float damping = std::clamp(w.damper * closing, -maxDamping, maxDamping);
    const float force =
        std::max(0.0f, w.preload + w.spring * (w.compression - w.rest) + damping) * h;
    push(m, w, w.up * force, arm);
    w.load = force * facing / h;
    // Bottomed out: the bump stop takes what is left of the closing speed.
    if (w.hitDistance >= w.radius) return;
    const float stillClosing = -contactVelocity(m, w).dot(n);
    if (stillClosing > 0) {
        const float stop = stillClosing * normalMass / facing / wheels;
        push(m, w, n * stop, arm);
        w.load += stop / h;
    }
}

void grip(BodyMotion& m, WheelLane& w, WheelHit* hit, float h, float wheels) {
    const btVector3& n = w.planeNormal;
    const btVector3 arm = w.contact - m.origin;
    const float r = w.radius;
    const float load = w.load;

    btVector3 forward, sideways;
    tyreAxes(m, w.steeredLocal, n, forward, sideways);

    const btVector3 v = contactVelocity(m, w);
    const float vLong = v.dot(forward);
    const float vLat = v.dot(sideways);
    // How much one impulse changes the body's speed at the contact; every grounded wheel pushes
    // at once, so each may only take its share.
    const float bodyLong = wheels * w.forwardResponse;
    const float bodyLat = wheels * w.sidewaysResponse;
    const float inertia = w.inertia;
    const float wheelLong = r * r / inertia;

    // Spin from the motor and rolling resistance.
    float omega = w.omega;
    omega += h * w.motorTorque / inertia;
    float resistance = h * w.dampingRate * omega / inertia;
    if (std::fabs(resistance) > std::fabs(omega)) resistance = omega;
    omega -= resistance;

    // Longitudinal: the brake holds the wheel still if it can; otherwise it slips at its full
    // torque and the tyre grips the turning wheel.
    const float brakeImpulse = h * w.brakeTorque;
    float slip = omega * r - vLong;
    float jLong;
    bool locked = false;
    if (brakeImpulse > 0) {
        const float jLocked = frictionImpulse(w.forwardFriction, -vLong, bodyLong, load, h);
        const float holding = jLocked * r - inertia * omega;
        if (std::fabs(holding) <= brakeImpulse) {
            locked = true;
            slip = -vLong;
            jLong = jLocked;
        } else {
            omega += std::copysign(brakeImpulse, holding) / inertia;
            slip = omega * r - vLong;
            jLong = frictionImpulse(w.forwardFriction, slip, wheelLong + bodyLong, load, h);
        }
    } else {
        jLong = frictionImpulse(w.forwardFriction, slip, wheelLong + bodyLong, load, h);
    }
    float jLat = frictionImpulse(w.sidewaysFriction, -vLat, bodyLat, load, h);

    // Both directions share one grip.
    const float cap = kMaxGrip * load * h;
    const float total2 = jLong * jLong + jLat * jLat;
    if (total2 > cap * cap && total2 > 0) {
        const float total = std::sqrt(total2);
        jLong *= cap / total;
        jLat *= cap / total;
    }
    if (locked)
        omega = 0;
    else
        omega -= jLong * r / inertia;
    w.omega = std::clamp(omega, -kMaxOmega, kMaxOmega);

    push(m, w, forward * jLong + sideways * jLat, arm);
    w.spinAngle += w.omega * h * math::kRad2Deg;
    if (!hit) return;
    hit->point = toVec(w.contact);
    hit->normal = toVec(n);
    hit->forwardDir = toVec(forward);
    hit->sidewaysDir = toVec(sideways);
    hit->force = load;
    hit->forwardSlip = slip;
    hit->sidewaysSlip = vLat;
    hit->collider = w.ground;
}

// Off the ground the wheel only spins, driven, braked and slowed by its rolling resistance.
void spinFree(WheelLane& w, float h) {
    const float inertia = w.inertia;
    float omega = w.omega + h * w.motorTorque / inertia;
    const float slowing = h * (w.brakeTorque + w.dampingRate * std::fabs(omega)) / inertia;
    omega = std::fabs(omega) <= slowing ? 0 : omega - std::copysign(slowing, omega);
    w.omega = std::clamp(omega, -kMaxOmega, kMaxOmega);
    w.spinAngle += w.omega * h * math::kRad2Deg;
    w.compression = 0;
}

} // namespace

void WheelCollider::substep(detail::BodyProxy& b, float h, bool last) {
    btRigidBody& body = *b.body;
    BodyMotion m(body);
    int grounded = 0;
    for (WheelLane& w : b.wheelLanes)
        grounded += findContact(m, w) ? 1 : 0;
    const float wheels = static_cast<float>(std::max(grounded, 1));
    for (WheelLane& w : b.wheelLanes)
        if (w.grounded) suspend(m, w, h, wheels);
    for (WheelLane& w : b.wheelLanes) {
        WheelCollider& wc = *w.wheel;
        if (w.grounded) {
            grip(m, w, last ? &wc.m_hit : nullptr, h, wheels);
        } else {
            spinFree(w, h);
            if (last) wc.m_hit = WheelHit{};
        }
        if (!last) continue;
        // What the game reads of the wheel is what the step ends with.
        wc.m_omega = w.omega;
        wc.m_spinAngle = math::repeat(w.spinAngle, 360);
        wc.m_grounded = w.grounded;
        wc.m_compression = w.compression;
    }
    body.setLinearVelocity(m.linear);
    body.setAngularVelocity(m.angular);
}

} // namespace engine
