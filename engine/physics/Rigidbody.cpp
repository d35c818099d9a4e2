/*
 * Lets callers treat a body alike whether or not a physics world holds it. While m_proxy is null,
 * velocities live in the component's own fields and the pose in its transform; once there is a
 * proxy, velocities are read from and written to its Bullet body. Continuous forces and torques
 * add up in m_force and m_torque for the next step, whereas impulses and velocity changes act at
 * once. Reading the centre of mass or the wheel list first syncs a dirty proxy, so the answer is
 * not stale.
 */
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/WheelCollider.h>

namespace engine {

using detail::bt;
using detail::toVec;

Rigidbody::Rigidbody() = default;

// Copies the settings and a centre of mass set by code. The proxy, velocities and pending forces
// keep their defaults, so a copy starts at rest and outside any world.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag),
      useGravity(o.useGravity), isKinematic(o.isKinematic), m_comSet(o.m_comSet), m_com(o.m_com) {}

Rigidbody::~Rigidbody() {
    if (m_proxy) m_proxy->world->remove(*this);
}

void Rigidbody::onEnable() {
    Scene& scene = gameObject().scene();
    if (auto* sys = scene.engine().system<PhysicsSystem>())
        if (PhysicsWorld* w = sys->worldOf(scene)) w->add(*this);
}

void Rigidbody::onDisable() {
    if (m_proxy) m_proxy->world->remove(*this);
}

Vec3 Rigidbody::velocity() const {
    return m_proxy ? toVec(m_proxy->body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!m_proxy) {
        m_velocity = v;
        return;
    }
    // A kinematic body in the world takes its motion from its transform, so a velocity given here
    // is dropped.
    if (m_proxy->kinematic && m_proxy->inWorld) return;
    m_proxy->body->setLinearVelocity(bt(v));
    // Zero wakes nothing: code can hold a sleeping body at rest every frame without rousing it.
    if (v != Vec3(0)) m_proxy->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return m_proxy ? toVec(m_proxy->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!m_proxy) {
        m_angularVelocity = w;
        return;
    }
    if (m_proxy->kinematic && m_proxy->inWorld) return;
    m_proxy->body->setAngularVelocity(bt(w));
    if (w != Vec3(0)) m_proxy->body->activate(true);
}

Vec3 Rigidbody::getPointVelocity(const Vec3& p) const {
    if (!m_proxy) return m_velocity + glm::cross(m_angularVelocity, p - worldCenterOfMass());
    const btRigidBody& b = *m_proxy->body;
    // Bullet wants the offset from the centre of mass, in world axes, and adds spin cross offset.
    // Spinning at (0, 2, 0), a point 3 m along x gains (0, 0, -6).
    return toVec(b.getVelocityInLocalPoint(bt(p) - b.getWorldTransform().getOrigin()));
}

Vec3 Rigidbody::centerOfMass() const {
    // Built on demand, so a component can read the default centre on its first frame.
    if (m_proxy && m_proxy->dirty) m_proxy->world->sync();
    if (m_proxy) return m_proxy->com;
    return m_comSet ? m_com : Vec3(0);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    m_comSet = true;
    m_com = local;
    if (!m_proxy) return;
    if (m_proxy->dirty) m_proxy->world->sync();
    m_proxy->world->setCenterOfMass(*m_proxy, local);
}

void Rigidbody::resetCenterOfMass() {
    m_comSet = false;
    // The default centre is worked out at the next sync, not here; centerOfMass() brings that sync
    // about if it is asked first.
    if (m_proxy) m_proxy->dirty = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Vec3 com = centerOfMass();
    // The object's scale is left out on purpose: at height 5 and scale 2, a centre of (0, 1, 0)
    // lies at height 6, not 7.
    return transform().position() + transform().rotation() * com;
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    // The floor keeps the division below finite for a mass of zero. With 10 kg, an acceleration of
    // 3 adds 30 N, and an impulse of 50 adds 5 m/s.
    const float m = std::max(mass, 1e-3f);
    switch (mode) {
    case ForceMode::Force:
        m_force += f;
        return;
    case ForceMode::Acceleration:
        m_force += f * m;
        return;
    case ForceMode::Impulse:
        setVelocity(velocity() + f / m);
        return;
    case ForceMode::VelocityChange:
        setVelocity(velocity() + f);
        return;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (!m_proxy) {
        // Acceleration and Impulse need the body's inertia, which is unknown without a proxy, so
        // those two modes do nothing here.
        if (mode == ForceMode::Force)
            m_torque += t;
        else if (mode == ForceMode::VelocityChange)
            m_angularVelocity += t;
        return;
    }
    btRigidBody& b = *m_proxy->body;
    const btMatrix3x3& r = b.getWorldTransform().getBasis();
    // Bullet keeps the inertia as a diagonal in the body's own axes, so the vector is turned into
    // them, scaled and turned back. With inertia (1, 2, 3) and the body turned 90 degrees about z,
    // (4, 0, 0) becomes (8, 0, 0): world x lies along the body's y.
    auto inertiaTimes = [&](const Vec3& v) {
        const btVector3 local = r.transpose() * bt(v);
        return toVec(r * (local * b.getLocalInertia()));
    };
    switch (mode) {
    case ForceMode::Force:
        m_torque += t;
        return;
    case ForceMode::Acceleration:
        m_torque += inertiaTimes(t);
        return;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(bt(t));
        // applyTorqueImpulse() changes the spin but does not wake a sleeping body.
        b.activate(true);
        return;
    case ForceMode::VelocityChange:
        setAngularVelocity(angularVelocity() + t);
        return;
    }
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    const float m = std::max(mass, 1e-3f);
    // Asking for the centre also runs a pending sync, so the arm fits the present colliders. A
    // force of (0, 10, 0) with an arm of (2, 0, 0) gives a torque of (0, 0, 20).
    const Vec3 arm = p - worldCenterOfMass();
    switch (mode) {
    case ForceMode::Force:
        m_force += f;
        m_torque += glm::cross(arm, f);
        return;
    case ForceMode::Acceleration:
        m_force += f * m;
        m_torque += glm::cross(arm, f * m);
        return;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        const Vec3 j = mode == ForceMode::Impulse ? f : f * m;
        if (!m_proxy) {
            // Only the linear part can be kept: the spin it would cause depends on the inertia.
            m_velocity += j / m;
            return;
        }
        if (m_proxy->kinematic && m_proxy->inWorld) return;
        m_proxy->body->applyImpulse(bt(j), bt(arm));
        m_proxy->body->activate(true);
        return;
    }
    }
}

void Rigidbody::placeAt(const Vec3& position, const Quat& rotation) {
    m_force = m_torque = Vec3(0);
    m_velocity = m_angularVelocity = Vec3(0);
    if (!m_proxy) {
        transform().setPosition(position);
        transform().setRotation(rotation);
        return;
    }
    m_proxy->world->placeBody(*m_proxy, position, rotation);
    // Wheels keep contact and spin of their own, which aimProbe() would otherwise carry from the
    // old place into the next step.
    for (WheelCollider* w : m_proxy->wheelComponents)
        w->resetContact();
}

void Rigidbody::stop() {
    m_force = m_torque = Vec3(0);
    m_velocity = m_angularVelocity = Vec3(0);
    if (!m_proxy) return;
    m_proxy->body->setLinearVelocity(btVector3(0, 0, 0));
    m_proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet has its own force totals besides m_force and m_torque; both must go, or the next step
    // would set the body moving again.
    m_proxy->body->clearForces();
    for (WheelCollider* w : m_proxy->wheelComponents)
        w->stopSpinning();
}

bool Rigidbody::drawnPose(Vec3& position, Quat& rotation) const {
    // A step that moves a body farther than this is a jump (a respawn), not motion to show.
    constexpr float kLongestGlide = 10;
    const Transform& t = transform();
    position = t.position();
    rotation = t.rotation();
    const detail::BodyProxy* b = m_proxy;
    // A different version means the transform has changed since the pose was recorded, so gliding
    // from the old pose would show a place code has already left.
    if (!b || !b->inWorld || b->drawnVersion != t.version()) return false;
    if (glm::distance(b->drawnFrom, position) > kLongestGlide) return false;
    const TimeState& time = Engine::current().time();
    if (time.fixedDeltaTime <= 0) return false;
    // With steps of 0.02 s and 0.005 s accumulated the share is 0.25, so a body that went from x =
    // 1 to x = 2 is drawn at 1.25.
    const float share =
        math::clamp01(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime));
    if (share >= 1) return false;
    position = glm::mix(b->drawnFrom, position, share);
    rotation = glm::slerp(b->drawnFromRotation, rotation, share);
    return true;
}

bool Rigidbody::isSleeping() const {
    return m_proxy && m_proxy->inWorld && !m_proxy->kinematic && !m_proxy->body->isActive();
}

void Rigidbody::wakeUp() {
    if (m_proxy) m_proxy->body->activate(true);
}

void Rigidbody::sleep() {
    if (!m_proxy || m_proxy->kinematic) return;
    // Comes before the state change so that the body has no leftover speed or force when it wakes.
    stop();
    m_proxy->body->setActivationState(ISLAND_SLEEPING);
}

const std::vector<WheelCollider*>& Rigidbody::wheels() const {
    // Lets a body without a proxy return a reference that stays valid.
    static const std::vector<WheelCollider*> none;
    if (m_proxy && m_proxy->dirty) m_proxy->world->sync();
    return m_proxy ? m_proxy->wheelComponents : none;
}

} // namespace engine
