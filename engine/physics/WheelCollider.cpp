#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::bt;
using detail::toVec;

namespace {

// No tyre grips harder than this times its load, whatever its curve says: tunings with friction
// values in the millions then mean "as much grip as a tyre can have", not a catapult.
constexpr float kMaxGrip = 1.5f;
// Below this slip (m/s) the tyre holds like static friction, up to the curve's best value, so a
// braked vehicle stops dead and a parked one does not creep.
constexpr float kHoldSlip = 0.5f;
// Suspension damping never falls below this share of critical damping (the tyre's own), so a
// soft damper setting cannot leave the body bouncing for ever.
constexpr float kMinDampingRatio = 0.3f;
// Extra reach of the ground ray beyond the wheel's travel, metres.
constexpr float kProbeMargin = 0.1f;
constexpr float kMaxOmega = 2000; // rad/s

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
btVector3 contactVelocity(const detail::WheelProxy& p) {
    const btRigidBody& body = *p.body->body;
    btVector3 v = body.getVelocityInLocalPoint(p.contact - body.getWorldTransform().getOrigin());
    if (const btRigidBody* ground = p.groundBody)
        v -= ground->getVelocityInLocalPoint(p.contact - ground->getWorldTransform().getOrigin());
    return v;
}

// The tyre's axes on the ground: its steered heading along the ground, and across it.
void tyreAxes(const btRigidBody& body, const btVector3& steeredLocal, const btVector3& n,
              btVector3& forward, btVector3& sideways) {
    const btVector3 heading = body.getWorldTransform().getBasis() * steeredLocal;
    forward = heading - n * heading.dot(n);
    if (forward.length2() < 1e-8f) forward = n.cross(btVector3(1, 0, 0)).cross(n);
    forward.normalize();
    sideways = n.cross(forward);
}

void applyToGround(btRigidBody* ground, const btVector3& impulse, const btVector3& at) {
    if (!ground || ground->isStaticOrKinematicObject()) return;
    ground->applyImpulse(-impulse, at - ground->getWorldTransform().getOrigin());
    ground->activate(true);
}

} // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float ex = std::max(extremumSlip, 1e-4f);
    const float as = std::max(asymptoteSlip, ex);
    if (s <= ex) {
        // Eases out into the extremum with zero slope.
        const float t = s / ex;
        return extremumValue * t * (2 - t);
    }
    if (s >= as) return asymptoteValue;
    const float t = (s - ex) / (as - ex);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
}

WheelCollider::WheelCollider(const WheelCollider& o)
    : Behaviour(o), center(o.center), radius(o.radius), mass(o.mass),
      suspensionDistance(o.suspensionDistance), suspensionSpring(o.suspensionSpring),
      forwardFriction(o.forwardFriction), sidewaysFriction(o.sidewaysFriction),
      motorTorque(o.motorTorque), brakeTorque(o.brakeTorque), steerAngle(o.steerAngle),
      wheelDampingRate(o.wheelDampingRate) {}

WheelCollider::~WheelCollider() {
    if (m_proxy) m_proxy->world->remove(*this);
}

void WheelCollider::onEnable() {
    Scene& scene = gameObject().scene();
    if (auto* sys = scene.engine().system<PhysicsSystem>())
        if (PhysicsWorld* w = sys->worldOf(scene)) w->add(*this);
}

void WheelCollider::onDisable() {
    if (m_proxy) m_proxy->world->remove(*this);
    m_grounded = false;
}

void WheelCollider::reflect(FieldVisitor& v) {
    v("center", center);
    v("radius", radius);
    v("mass", mass);
    v("suspensionDistance", suspensionDistance);
    v("suspensionSpring.spring", suspensionSpring.spring);
    v("suspensionSpring.damper", suspensionSpring.damper);
    v("suspensionSpring.targetPosition", suspensionSpring.targetPosition);
    for (auto [name, c] : {std::pair{"forwardFriction", &forwardFriction},
                           std::pair{"sidewaysFriction", &sidewaysFriction}}) {
        const std::string n(name);
        v(n + ".extremumSlip", c->extremumSlip);
        v(n + ".extremumValue", c->extremumValue);
        v(n + ".asymptoteSlip", c->asymptoteSlip);
        v(n + ".asymptoteValue", c->asymptoteValue);
        v(n + ".stiffness", c->stiffness);
    }
    v("motorTorque", motorTorque);
    v("brakeTorque", brakeTorque);
    v("steerAngle", steerAngle);
    v("wheelDampingRate", wheelDampingRate);
}

float WheelCollider::rpm() const {
    return m_omega * 60.0f / (2 * math::kPi);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!m_grounded) return false;
    hit = m_hit;
    if (!m_proxy || !m_proxy->groundSlot || !m_proxy->groundSlot->target) hit.collider = nullptr;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    const float travel = std::max(suspensionDistance, 0.0f);
    const float extension = m_grounded ? std::clamp(travel - m_compression, 0.0f, travel) : travel;
    position = t.transformPoint(center) - t.up() * extension;
    rotation = t.rotation() * math::angleAxis(steerAngle, math::kUp) *
               math::angleAxis(m_spinAngle, math::kRight);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (m_proxy && m_proxy->body) return m_proxy->body->rb;
    return gameObject().getComponentInParent<Rigidbody>();
}

void WheelCollider::aimProbe(float dt) {
    detail::WheelProxy& p = *m_proxy;
    detail::BodyProxy& b = *p.body;
    const btRigidBody& body = *b.body;
    const btTransform& bodyPose = body.getWorldTransform();
    const Transform& t = transform();
    const Transform& bodyTransform = b.rb->transform();
    // Where the wheel sits on the body changes seldom; its world pose follows from the body's.
    const std::uint64_t version = t.version() - bodyTransform.version();
    if (!p.frameKnown || version != p.frameVersion || center != p.frameCenter ||
        b.com != p.frameCom || bodyTransform.localScale() != p.frameScale) {
        const btTransform toBody = bodyPose.inverse();
        p.mountLocal = toBody * bt(t.transformPoint(center));
        p.upLocal = toBody.getBasis() * bt(t.up());
        p.forwardLocal = toBody.getBasis() * bt(t.forward());
        p.frameKnown = true;
        p.frameVersion = version;
        p.frameCenter = center;
        p.frameCom = b.com;
        p.frameScale = bodyTransform.localScale();
    }
    p.steeredLocal = steerAngle != 0 ? p.forwardLocal.rotate(p.upLocal, steerAngle * math::kDeg2Rad)
                                     : p.forwardLocal;
    const btVector3 mount = bodyPose * p.mountLocal;
    const btVector3 up = bodyPose.getBasis() * p.upLocal;
    m_sprungMass = std::max(b.rb->mass, 1e-3f) / static_cast<float>(b.wheels.size());
    const float k = std::max(suspensionSpring.spring, 0.0f);
    m_damper =
        std::max(suspensionSpring.damper, kMinDampingRatio * 2 * std::sqrt(k * m_sprungMass));

    // Reach a little further when falling, so a wheel that lands during the step finds the
    // ground it lands on.
    const btVector3 vel = body.getVelocityInLocalPoint(mount - bodyPose.getOrigin());
    const float falling = std::max(0.0f, -vel.dot(up));
    const float length = std::max(suspensionDistance, 0.0f) + std::max(radius, 0.01f) +
                         kProbeMargin + falling * dt * 1.5f;
    p.rayFrom = mount;
    p.rayTo = mount - up * length;
    p.responseKnown = false;
}

bool WheelCollider::contactInSubstep() {
    detail::WheelProxy& p = *m_proxy;
    const btTransform& pose = p.body->body->getWorldTransform();
    p.mount = pose * p.mountLocal;
    p.up = pose.getBasis() * p.upLocal;
    m_grounded = false;
    if (!p.probeHit) return false;
    const float facing = p.up.dot(p.planeNormal);
    if (facing < 0.1f) return false;
    const float travel = std::max(suspensionDistance, 0.0f);
    const float reach = travel + std::max(radius, 0.01f);
    const float distance = (p.mount - p.planePoint).dot(p.planeNormal) / facing;
    if (distance > reach) return false;
    p.hitDistance = distance;
    p.contact = p.mount - p.up * distance;
    m_compression = std::clamp(reach - distance, 0.0f, travel);
    m_grounded = true;
    if (!p.responseKnown) {
        // How much an impulse at the contact moves the body there, along the ground's normal
        // and the tyre's axes: the body turns too little within a step to work it out again.
        const btRigidBody& body = *p.body->body;
        btVector3 forward, sideways;
        tyreAxes(body, p.steeredLocal, p.planeNormal, forward, sideways);
        p.normalResponse = body.computeImpulseDenominator(p.contact, p.planeNormal);
        p.forwardResponse = body.computeImpulseDenominator(p.contact, forward);
        p.sidewaysResponse = body.computeImpulseDenominator(p.contact, sideways);
        p.responseKnown = true;
    }
    return true;
}

void WheelCollider::suspensionSubstep(float h, int groundedWheels) {
    detail::WheelProxy& p = *m_proxy;
    btRigidBody& body = *p.body->body;
    const btVector3& up = p.up;
    const btVector3& contact = p.contact;
    const btVector3 arm = contact - body.getWorldTransform().getOrigin();
    btRigidBody* ground = p.groundBody;
    auto relativeVelocity = [&] { return contactVelocity(p); };
    const float wheels = static_cast<float>(std::max(groundedWheels, 1));
    const float r = std::max(radius, 0.01f);
    const float travel = std::max(suspensionDistance, 0.0f);

    // Suspension: the spring carries this wheel's share of the weight at the rest point.
    btVector3 v = relativeVelocity();
    const float k = std::max(suspensionSpring.spring, 0.0f);
    const float rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
    const float preload = m_sprungMass * p.world->gravityMagnitude();
    const float damper = m_damper;
    // How fast the wheel closes on the ground: along the ground's normal, so the body's speed
    // along a tilted suspension axis does not count.
    const btVector3& n = p.planeNormal;
    const float facing = std::max(up.dot(n), 0.1f);
    const float closing = -v.dot(n) / facing;
    const float denominator = p.normalResponse;
    const float normalMass = denominator > 0 ? facing / denominator : 0;
    // Damping may stop the suspension's motion within the substep but never turn it round.
    const float maxDamping = std::fabs(closing) * normalMass / (wheels * h);
    const float damping = std::clamp(damper * closing, -maxDamping, maxDamping);
    const float push = std::max(0.0f, preload + k * (m_compression - rest) + damping) * h;
    body.applyImpulse(up * push, arm);
    applyToGround(ground, up * push, contact);
    m_load = push * facing / h;
    // Bottomed out: the bump stop takes what is left of the closing speed.
    if (p.hitDistance >= r) return;
    const float stillClosing = -relativeVelocity().dot(n);
    if (stillClosing > 0) {
        const float stop = stillClosing * normalMass / facing / wheels;
        body.applyImpulse(n * stop, arm);
        applyToGround(ground, n * stop, contact);
        m_load += stop / h;
    }
}

void WheelCollider::frictionSubstep(float h, int groundedWheels, bool last) {
    detail::WheelProxy& p = *m_proxy;
    btRigidBody& body = *p.body->body;
    const btVector3& n = p.planeNormal;
    const btVector3& contact = p.contact;
    const btVector3 arm = contact - body.getWorldTransform().getOrigin();
    btRigidBody* ground = p.groundBody;
    auto relativeVelocity = [&] { return contactVelocity(p); };
    const float wheels = static_cast<float>(std::max(groundedWheels, 1));
    const float r = std::max(radius, 0.01f);
    const float load = m_load;

    btVector3 forward, sideways;
    tyreAxes(body, p.steeredLocal, n, forward, sideways);

    const btVector3 v = relativeVelocity();
    const float vLong = v.dot(forward);
    const float vLat = v.dot(sideways);
    // How much one impulse changes the body's speed at the contact; every grounded wheel pushes
    // at once, so each may only take its share.
    const float bodyLong = wheels * p.forwardResponse;
    const float bodyLat = wheels * p.sidewaysResponse;
    const float inertia = std::max(0.5f * mass * r * r, 1e-3f);
    const float wheelLong = r * r / inertia;

    // Spin from the motor and rolling resistance.
    m_omega += h * motorTorque / inertia;
    float resistance = h * wheelDampingRate * m_omega / inertia;
    if (std::fabs(resistance) > std::fabs(m_omega)) resistance = m_omega;
    m_omega -= resistance;

    // Longitudinal: the brake holds the wheel still if it can; otherwise it slips at its full
    // torque and the tyre grips the turning wheel.
    const float brakeImpulse = h * std::max(brakeTorque, 0.0f);
    float slip = m_omega * r - vLong;
    float jLong;
    bool locked = false;
    if (brakeImpulse > 0) {
        const float jLocked = frictionImpulse(forwardFriction, -vLong, bodyLong, load, h);
        const float holding = jLocked * r - inertia * m_omega;
        if (std::fabs(holding) <= brakeImpulse) {
            locked = true;
            slip = -vLong;
            jLong = jLocked;
        } else {
            m_omega += std::copysign(brakeImpulse, holding) / inertia;
            slip = m_omega * r - vLong;
            jLong = frictionImpulse(forwardFriction, slip, wheelLong + bodyLong, load, h);
        }
    } else {
        jLong = frictionImpulse(forwardFriction, slip, wheelLong + bodyLong, load, h);
    }
    float jLat = frictionImpulse(sidewaysFriction, -vLat, bodyLat, load, h);

    // Both directions share one grip.
    const float cap = kMaxGrip * load * h;
    const float total2 = jLong * jLong + jLat * jLat;
    if (total2 > cap * cap && total2 > 0) {
        const float total = std::sqrt(total2);
        jLong *= cap / total;
        jLat *= cap / total;
    }
    if (locked)
        m_omega = 0;
    else
        m_omega -= jLong * r / inertia;
    m_omega = std::clamp(m_omega, -kMaxOmega, kMaxOmega);

    const btVector3 friction = forward * jLong + sideways * jLat;
    body.applyImpulse(friction, arm);
    applyToGround(ground, friction, contact);

    // What the game reads of the wheel is what the step ends with.
    m_spinAngle += m_omega * h * math::kRad2Deg;
    if (!last) return;
    m_spinAngle = math::repeat(m_spinAngle, 360);
    m_hit.point = toVec(contact);
    m_hit.normal = toVec(n);
    m_hit.forwardDir = toVec(forward);
    m_hit.sidewaysDir = toVec(sideways);
    m_hit.force = load;
    m_hit.forwardSlip = slip;
    m_hit.sidewaysSlip = vLat;
    m_hit.collider = p.ground;
}

void WheelCollider::airborneSubstep(float h, bool last) {
    const float r = std::max(radius, 0.01f);
    const float inertia = std::max(0.5f * mass * r * r, 1e-3f);
    m_omega += h * motorTorque / inertia;
    float slowing =
        h * (std::max(brakeTorque, 0.0f) + wheelDampingRate * std::fabs(m_omega)) / inertia;
    m_omega = std::fabs(m_omega) <= slowing ? 0 : m_omega - std::copysign(slowing, m_omega);
    m_omega = std::clamp(m_omega, -kMaxOmega, kMaxOmega);
    m_spinAngle += m_omega * h * math::kRad2Deg;
    m_compression = 0;
    if (!last) return;
    m_spinAngle = math::repeat(m_spinAngle, 360);
    m_hit = WheelHit{};
}

} // namespace engine
