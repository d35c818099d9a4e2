/*
 * Ties a wheel component to the physics world and turns its settings into the numbers a physics
 * step works on. Enabling registers the wheel with its scene's world; disabling or destroying it
 * takes it out again through the proxy. While registered, aimProbe() fills the wheel's lane and
 * block entries and sets the ends of its ground ray, reusing frames and tyre curves cached in the
 * proxy. The pose and ground queries read the contact, compression and spin held in the component,
 * so they change nothing.
 */
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::bt;

namespace {

// Suspension damping never falls below this share of critical damping (the tyre's own), so a
// soft damper setting cannot leave the body bouncing for ever.
constexpr float kMinDampingRatio = 0.3f;
// Extra reach of the ground ray beyond the wheel's travel, metres.
constexpr float kProbeMargin = 0.1f;

} // namespace

// Copies the settings only. Proxy, spin, compression and ground contact are left to their member
// defaults, so a copy never shares the source's registration.
WheelCollider::WheelCollider(const WheelCollider& o)
    : Behaviour(o), center(o.center), radius(o.radius), mass(o.mass),
      suspensionDistance(o.suspensionDistance), suspensionSpring(o.suspensionSpring),
      forwardFriction(o.forwardFriction), sidewaysFriction(o.sidewaysFriction),
      motorTorque(o.motorTorque), brakeTorque(o.brakeTorque), steerAngle(o.steerAngle),
      wheelDampingRate(o.wheelDampingRate) {}

WheelCollider::~WheelCollider() {
    if (m_proxy) m_proxy->world->remove(*this);
}

// Without a physics system, or a world for this scene, the wheel simply stays unregistered.
void WheelCollider::onEnable() {
    Scene& scene = gameObject().scene();
    if (auto* sys = scene.engine().system<PhysicsSystem>())
        if (PhysicsWorld* w = sys->worldOf(scene)) w->add(*this);
}

void WheelCollider::onDisable() {
    if (m_proxy) m_proxy->world->remove(*this);
    // With the contact dropped, getGroundHit() returns false and worldCentre() hangs the wheel at
    // full travel.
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
    // Pairs each name with a pointer, so the visitor reaches the members themselves, under names
    // such as "forwardFriction.stiffness".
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
    // The stored hit can outlast the collider it names, so the pointer is handed out only while
    // the ground slot still has a target.
    if (!m_proxy || !m_proxy->groundSlot || !m_proxy->groundSlot->target) hit.collider = nullptr;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = worldCentre();
    // Read from right to left: the wheel rolls about its axle, is then steered about up, and last
    // takes the object's rotation. Swapping the first two would tilt the axle as the wheel rolls.
    rotation = transform().rotation() * math::angleAxis(steerAngle, math::kUp) *
               math::angleAxis(m_spinAngle, math::kRight);
}

Vec3 WheelCollider::worldCentre() const {
    const Transform& t = transform();
    const float travel = std::max(suspensionDistance, 0.0f);
    // Distance hung below the mount: travel 0.3 compressed by 0.1 leaves 0.2. Compression beyond
    // the travel gives 0, and a wheel in the air hangs at the full travel.
    const float extension = m_grounded ? std::clamp(travel - m_compression, 0.0f, travel) : travel;
    return t.transformPoint(center) - t.up() * extension;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (m_proxy && m_proxy->body) return m_proxy->body->rb;
    return gameObject().getComponentInParent<Rigidbody>();
}

// Needs a registered wheel whose proxy has a body, as neither pointer is checked. It only prepares
// the ray; grounded and compression still hold their earlier values here.
void WheelCollider::aimProbe(float dt, detail::WheelLane& lane, detail::WheelBlock& block,
                             int index) {
    detail::WheelProxy& p = *m_proxy;
    detail::BodyProxy& b = *p.body;
    const btRigidBody& body = *b.body;
    const btTransform& bodyPose = body.getWorldTransform();
    const Transform& t = transform();
    const Transform& bodyTransform = b.rb->transform();
    // Where the wheel sits on the body changes seldom; its world pose follows from the body's.
    const std::uint64_t version = t.version() - bodyTransform.version();
    // The version is a difference of two counters, so it stays equal when both advance alike: 12 -
    // 10 and 15 - 13 are both 2. The centre of mass counts too, because Bullet's body pose has its
    // origin there.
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
        // The steered direction is derived from forwardLocal, so it must be worked out again even
        // at an unchanged angle.
        p.steeredKnown = false;
    }
    // The wheel is steered afresh only when the steering moves.
    if (!p.steeredKnown || steerAngle != p.steeredAngle) {
        p.steeredLocal = steerAngle != 0
                             ? p.forwardLocal.rotate(p.upLocal, steerAngle * math::kDeg2Rad)
                             : p.forwardLocal;
        p.steeredAngle = steerAngle;
        p.steeredKnown = true;
    }
    const btVector3 mount = bodyPose * p.mountLocal;
    const btVector3 up = bodyPose.getBasis() * p.upLocal;
    // Each wheel carries an equal share: 1200 kg on four wheels is 300 kg. The floor keeps the
    // share above zero.
    m_sprungMass = std::max(b.rb->mass, 1e-3f) / static_cast<float>(b.wheels.size());

    const float travel = std::max(suspensionDistance, 0.0f);
    lane.wheel = this;
    lane.radius = std::max(radius, 0.01f);
    lane.spring = std::max(suspensionSpring.spring, 0.0f);
    lane.rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
    lane.preload = m_sprungMass * p.world->gravityMagnitude();
    // Critical damping is 2 * sqrt(spring * mass): a spring of 30000 under 300 kg gives 6000, so
    // the damper is at least 1800.
    lane.damper = std::max(suspensionSpring.damper,
                           kMinDampingRatio * 2 * std::sqrt(lane.spring * m_sprungMass));
    // Inertia of a solid disc: 20 kg at radius 0.3 gives 0.9. The floor keeps the inverse on the
    // next line finite for a massless wheel.
    lane.inertia = std::max(0.5f * mass * lane.radius * lane.radius, 1e-3f);
    lane.inverseInertia = 1 / lane.inertia;
    lane.motorTorque = motorTorque;
    // A negative brake counts as none, while the motor torque keeps its sign and can drive either
    // way.
    lane.brakeTorque = std::max(brakeTorque, 0.0f);
    lane.dampingRate = wheelDampingRate;
    if (!p.curvesKnown || forwardFriction != p.forwardSeen || sidewaysFriction != p.sidewaysSeen) {
        p.forwardCurve = detail::TyreCurve(forwardFriction);
        p.sidewaysCurve = detail::TyreCurve(sidewaysFriction);
        p.forwardSeen = forwardFriction;
        p.sidewaysSeen = sidewaysFriction;
        p.curvesKnown = true;
    }
    lane.forwardFriction = p.forwardCurve;
    lane.sidewaysFriction = p.sidewaysCurve;
    lane.responseKnown = false;
    lane.compliancesFor = 0;
    lane.omega = m_omega;
    lane.spinAngle = m_spinAngle;
    block.mountLocal.set(index, detail::toVec(p.mountLocal));
    block.upLocal.set(index, detail::toVec(p.upLocal));
    block.steeredLocal.set(index, detail::toVec(p.steeredLocal));
    block.travel[index] = travel;
    block.reach[index] = travel + lane.radius;
    block.compression[index] = m_compression;
    block.grounded[index] = m_grounded ? 1 : 0;
    block.headingScale[index] = 0;

    // Reach a little further when falling, so a wheel that lands during the step finds the
    // ground it lands on.
    const btVector3 vel = body.getVelocityInLocalPoint(mount - bodyPose.getOrigin());
    // Speed of the mount against the wheel's up axis; a rising mount gives 0. Falling at 10 m/s
    // with a step of 0.02 s lengthens the ray by 0.3 m, half as much again as the fall.
    const float falling = std::max(0.0f, -vel.dot(up));
    const float length = travel + lane.radius + kProbeMargin + falling * dt * 1.5f;
    p.rayFrom = mount;
    p.rayTo = mount - up * length;
}

} // namespace engine
