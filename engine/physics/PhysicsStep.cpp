// Bringing Bullet up to date with the components before a step (sync), and the step itself:
// the wheels, forces and drag in each substep, then the bodies' new poses written back.

#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/BodyPoses.h>

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace engine {

using namespace detail;

namespace {

// Substeps per physics step: at 50 Hz a body falling from a few metres would otherwise move
// further per substep than contacts can catch cleanly, and the wheels' suspension and tyres get
// four chances per step to settle.
constexpr int kSubsteps = 4;

// Times the parts of a step into the statistics, and reads no clock when timing is off.
class Laps {
public:
    explicit Laps(bool on) : m_on(on) {
        if (m_on) m_start = Clock::now();
    }
    // Adds the time since the last lap to `into` and starts the next.
    void lap(double& into) {
        if (!m_on) return;
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double>(now - m_start).count();
        m_start = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool m_on;
    Clock::time_point m_start;
};

// The rotation of a kinematic body at substep `s` of its glide, share `f` of the way: the blend
// of its two rotations as a matrix, kept for the next steps while it glides between the same two.
const btMatrix3x3& glideTurn(BodyProxy& b, int s, btScalar f) {
    static_assert(std::extent_v<decltype(BodyProxy::glideTurns)> == kSubsteps);
    if (s == 0 &&
        (std::memcmp(&b.glideTurnsFrom, &b.kinematicFromRotation, sizeof(btQuaternion)) != 0 ||
         std::memcmp(&b.glideTurnsTo, &b.kinematicToRotation, sizeof(btQuaternion)) != 0)) {
        b.glideTurnsFrom = b.kinematicFromRotation;
        b.glideTurnsTo = b.kinematicToRotation;
        b.glideTurnsReady = 0;
    }
    btMatrix3x3& turn = b.glideTurns[s];
    if (s >= b.glideTurnsReady) {
        turn.setRotation(b.kinematicFromRotation.slerp(b.kinematicToRotation, f));
        b.glideTurnsReady = s + 1;
    }
    return turn;
}

} // namespace

// --- Sync -----------------------------------------------------------------------------------

// The common case, that nothing of the collider changed since the last sync, answered without
// building anything: a level has hundreds of still colliders to ask every step.
bool PhysicsWorld::colliderUnchanged(const ColliderProxy& p) const {
    if (p.pending || m_reresolve) return false;
    const Collider& c = *p.collider;
    // The same bits as built say the same as the comparisons below, for finite settings, and
    // take fewer steps; a plain box's shape is its size, read without asking for its shape.
    bool sameBits = p.finiteSettings && c.isTrigger == p.trigger &&
                    std::memcmp(&c.center, &p.center, sizeof(Vec3)) == 0;
    if (sameBits && p.plainBox) {
        sameBits = std::memcmp(&static_cast<const BoxCollider&>(c).size, &p.desc.params,
                               sizeof(Vec3)) == 0;
    } else if (sameBits) {
        const ShapeDesc desc = c.shapeDesc();
        sameBits = desc.kind == p.desc.kind && desc.mesh == p.desc.mesh &&
                   desc.meshVersion == p.desc.meshVersion &&
                   std::memcmp(&desc.params, &p.desc.params, sizeof(Vec4)) == 0;
    }
    if (!sameBits) {
        const ShapeDesc desc = c.shapeDesc();
        if (!(desc == p.desc) || c.isTrigger != p.trigger || c.center != p.center) return false;
    }
    if (!p.shape) return true;
    const std::uint64_t v = c.transform().version();
    return p.body ? v - p.body->rb->transform().version() == p.seenVersion : v == p.seenVersion;
}

bool PhysicsWorld::colliderStill(const ColliderProxy& p) const {
    const Collider& c = *p.collider;
    if (p.watch == ColliderProxy::Watch::Mesh) {
        // The mesh itself may have been edited (its version) or swapped for another.
        const Mesh* mesh = static_cast<const MeshCollider&>(c).sharedMesh.get();
        if (mesh != p.desc.mesh || (mesh && mesh->version != p.desc.meshVersion)) return false;
    }
    if (!p.shape) return true;
    const std::uint64_t v = p.transform->version();
    return p.body ? v - p.body->rb->transform().version() == p.seenVersion : v == p.seenVersion;
}

namespace {

ColliderProxy::Watch watchOf(const Collider& c) {
    const std::type_info& t = typeid(c);
    if (t == typeid(BoxCollider) || t == typeid(SphereCollider) || t == typeid(CapsuleCollider))
        return ColliderProxy::Watch::Settings;
    if (t == typeid(MeshCollider)) return ColliderProxy::Watch::Mesh;
    return ColliderProxy::Watch::Fields;
}

} // namespace

void PhysicsWorld::lookOver(size_t i, bool settingsWritten) {
    ColliderProxy& p = *m_colliders[i];
    if (p.watch == ColliderProxy::Watch::Unknown) p.watch = watchOf(*p.collider);
    // Settings with an infinity or NaN never compare equal to themselves: such a collider is
    // looked over in full every step.
    const bool still = !settingsWritten && p.stillAnswers ? colliderStill(p) : colliderUnchanged(p);
    if (!still) syncCollider(p);
    p.stillAnswers = !p.pending && p.finiteSettings && p.watch != ColliderProxy::Watch::Fields;
    // What the next steps check it by: a static collider of the engine's own kinds, built,
    // only by its transform's version (settings writes and scene moves send every collider
    // here again; a static mesh's mesh is compared before, see stillMeshesUnchanged()); every
    // other one comes here each step.
    const bool quiet = p.watch != ColliderProxy::Watch::Fields && !p.pending && p.finiteSettings &&
                       p.shape && !p.body;
    m_stillChecks[i] = {p.transform, quiet ? p.seenVersion : StillCheck::kEverySync};
    if (p.watch == ColliderProxy::Watch::Mesh) m_stillMeshesKnown = false;
}

bool PhysicsWorld::stillMeshesUnchanged() {
    // Gathered again after a mesh collider was looked over or any collider joined or left
    // (each one joining takes a new serial).
    if (!m_stillMeshesKnown || m_stillMeshesFor != Key{m_colliders.size(), m_serial}) {
        m_stillMeshes.clear();
        for (size_t i = 0; i < m_colliders.size(); ++i)
            if (m_colliders[i]->watch == ColliderProxy::Watch::Mesh &&
                m_stillChecks[i].seenVersion != StillCheck::kEverySync)
                m_stillMeshes.push_back(m_colliders[i].get());
        m_stillMeshesKnown = true;
        m_stillMeshesFor = {m_colliders.size(), m_serial};
    }
    for (const ColliderProxy* p : m_stillMeshes) {
        const Mesh* mesh = static_cast<const MeshCollider&>(*p->collider).sharedMesh.get();
        if (mesh != p->desc.mesh || (mesh && mesh->version != p->desc.meshVersion)) return false;
    }
    return true;
}

void PhysicsWorld::syncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    if (p.pending) {
        attach(p);
        return;
    }
    const ShapeDesc desc = c.shapeDesc();
    auto reattach = [&] {
        detach(p, false);
        attach(p);
    };
    if (!(desc == p.desc) || c.isTrigger != p.trigger || c.center != p.center) {
        reattach();
        return;
    }
    if (!p.shape) return; // nothing to build until its settings change
    const std::uint64_t v = c.transform().version();
    if (p.body) {
        const std::uint64_t rel = v - p.body->rb->transform().version();
        if (rel == p.seenVersion && !m_reresolve) return;
        if (findOwner(c) != p.body || c.transform().lossyScale() != p.scale) {
            reattach();
            return;
        }
        p.seenVersion = rel;
        p.local = poseOf(p.body->rb->transform()).inverse() * colliderPose(c);
        if (p.body->direct) {
            p.body->dirty = true;
        } else if (p.childIndex >= 0 && !p.body->dirty) {
            btTransform t = p.local;
            t.setOrigin(t.getOrigin() - bt(p.body->com));
            p.body->compound->updateChildTransform(p.childIndex, t, true);
            p.body->body->activate(true);
            // A kinematic body's bounds are refreshed only while it glides.
            if (p.body->kinematic && p.body->inWorld) m_world->updateSingleAabb(p.body->body.get());
        }
        return;
    }
    if (v == p.seenVersion && !m_reresolve) return;
    if (p.desc.kind != ShapeDesc::Kind::Controller && findOwner(c)) {
        reattach();
        return;
    }
    if (c.transform().lossyScale() != p.scale) {
        reattach();
        return;
    }
    p.seenVersion = v;
    if (p.object) {
        p.object->setWorldTransform(colliderPose(c));
        m_world->updateSingleAabb(p.object.get());
        if (p.object->isStaticObject()) ++m_staticVersion;
    }
}

void PhysicsWorld::syncBodyPose(BodyProxy& b) {
    Transform& t = b.rb->transform();
    const std::uint64_t v = t.version();
    b.kinematicMove = false;
    if (v == b.writtenVersion || !b.inWorld) return;
    if (b.kinematic) {
        // Glide there over the substeps, so what it pushes sees its real speed.
        b.kinematicFrom = b.body->getWorldTransform();
        // A car driving straight keeps its rotation from step to step: the rotations and the
        // turned frame are worked out only when the rotation they come from changes. The
        // object's rotation at the start is the body's shifted back by its centre of mass.
        if (!b.glideFromKnown ||
            std::memcmp(&b.kinematicFrom.getBasis(), &b.glideFromBasis, sizeof(btMatrix3x3)) != 0) {
            b.glideFromBasis = b.kinematicFrom.getBasis();
            b.kinematicFromRotation = b.kinematicFrom.getRotation();
            b.glideStartRotation = toQuat((b.kinematicFrom * offset(-b.com)).getRotation());
            b.glideFromKnown = true;
        }
        const btQuaternion rotation = bt(t.rotation());
        if (!b.glideToKnown || std::memcmp(&rotation, &b.glideToTurn, sizeof(btQuaternion)) != 0) {
            const btTransform turned(rotation);
            const btTransform target = turned * offset(b.com);
            b.glideToTurn = rotation;
            b.glideToPoseBasis = turned.getBasis();
            b.glideToBasis = target.getBasis();
            b.kinematicToRotation = target.getRotation();
            b.glideToKnown = true;
        }
        // The body's centre, where poseOf(t) * offset(com) puts it.
        const btTransform pose(b.glideToPoseBasis, bt(t.position()));
        b.kinematicTo = btTransform(b.glideToBasis, pose(bt(b.com)));
        b.kinematicMove = true;
        b.glideBounded = false;
    } else {
        const btTransform target = poseOf(t) * offset(b.com);
        b.body->setWorldTransform(target);
        b.body->setInterpolationWorldTransform(target);
        b.body->updateInertiaTensor();
        b.body->activate(true);
        m_world->updateSingleAabb(b.body.get());
    }
    b.writtenVersion = v;
}

void PhysicsWorld::syncWheels() {
    for (auto& w : m_wheels) {
        if (!w->pending && !m_reresolve) continue;
        w->pending = false;
        BodyProxy* owner = nullptr;
        for (Transform* t = &w->wheel->transform(); t && !owner; t = t->parent())
            if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->m_proxy)
                owner = rb->m_proxy;
        if (owner == w->body) continue;
        if (w->body) {
            std::erase(w->body->wheels, w.get());
            std::erase(w->body->wheelComponents, w->wheel);
        }
        w->body = owner;
        if (owner) {
            owner->wheels.push_back(w.get());
            owner->wheelComponents.push_back(w->wheel);
        }
    }
}

void PhysicsWorld::sync() {
    // Objects that moved to another scene (kept across loads) take their parts along; the
    // colliders go with theirs below. Objects change scenes only as whole trees, which the
    // engine counts.
    const std::uint64_t moves = m_scene->engine().treeMoves();
    const bool treesMoved = moves != m_seenTreeMoves;
    for (size_t i = 0; treesMoved && i < m_bodies.size();) {
        Rigidbody* rb = m_bodies[i]->rb;
        if (&rb->gameObject().scene() != m_scene) {
            remove(*rb);
            if (PhysicsWorld* w = m_system->worldOf(rb->gameObject().scene())) w->add(*rb);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; treesMoved && i < m_wheels.size();) {
        WheelCollider* wc = m_wheels[i]->wheel;
        if (&wc->gameObject().scene() != m_scene) {
            remove(*wc);
            if (PhysicsWorld* w = m_system->worldOf(wc->gameObject().scene())) w->add(*wc);
        } else {
            ++i;
        }
    }

    for (auto& b : m_bodies) {
        const Rigidbody& rb = *b->rb;
        if (!b->inWorld || rb.isKinematic != b->kinematic) {
            b->dirty = true;
            continue;
        }
        if (b->dirty || b->kinematic) continue;
        btRigidBody& body = *b->body;
        // Mass and gravity change in place, keeping the body's contacts.
        if (rb.mass != b->mass) {
            const btScalar mass = std::max(rb.mass, 1e-3f);
            const btScalar scale = mass * body.getInvMass();
            body.setMassProps(mass, body.getLocalInertia() * scale);
            body.updateInertiaTensor();
            body.activate(true);
            b->mass = rb.mass;
        }
        if (rb.useGravity != b->gravity) {
            b->gravity = rb.useGravity;
            if (b->gravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(m_world->getGravity());
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
            body.activate(true);
        }
    }
    // Once a level is built its colliders' settings stay as they are, and most of its colliders
    // never move: unless some setting was written or objects changed scenes since the last sync,
    // each collider is asked only whether it moved.
    const std::uint64_t writes = detail::colliderSettingWrites;
    const bool settingsWritten = writes != m_seenSettingWrites || m_reresolve;
    m_seenSettingWrites = writes;
    m_seenTreeMoves = moves;
    if (!settingsWritten && !treesMoved && stillMeshesUnchanged()) {
        // The common step: a static collider whose object stayed where it was is passed over
        // on what its still check holds, without reaching for the collider itself. No collider
        // joins or leaves while they are looked over, so the checks stay where they are.
        const StillCheck* const checks = m_stillChecks.data();
        const StillCheck* const end = checks + m_stillChecks.size();
        // Hundreds of still colliders a step: taken four a round, the loop's own counting is
        // a small part of the work.
#pragma GCC unroll 4
        for (const StillCheck* still = checks; still != end; ++still) {
            if (still->transform->version() == still->seenVersion) {
                // A setting written in part (`size.x = 2`) goes unnoticed: debug builds say so.
                assert(colliderUnchanged(*m_colliders[static_cast<size_t>(still - checks)]) &&
                       "a collider setting changed without notice");
                continue;
            }
            // The cars' parts are looked at every step, but most steps find nothing changed:
            // that is told without looking them over in full.
            const size_t i = static_cast<size_t>(still - checks);
            const ColliderProxy& p = *m_colliders[i];
            if (p.stillAnswers && colliderStill(p)) {
                assert(colliderUnchanged(p) && "a collider setting changed without notice");
                continue;
            }
            lookOver(i, false);
            assert(m_stillChecks.data() + m_stillChecks.size() == end &&
                   "a collider joined or left during a sync");
        }
    } else {
        // Some setting was written, objects changed scenes, or a static mesh was swapped or
        // edited: every collider is looked over.
        for (size_t i = 0; i < m_colliders.size();) {
            ColliderProxy& p = *m_colliders[i];
            if (treesMoved) {
                Collider& c = *p.collider;
                if (&c.gameObject().scene() != m_scene) {
                    remove(c);
                    if (PhysicsWorld* w = m_system->worldOf(c.gameObject().scene())) w->add(c);
                    continue;
                }
            }
            lookOver(i, settingsWritten);
            ++i;
        }
    }
    for (auto& b : m_bodies)
        if (b->dirty) rebuildBody(*b);
    m_retiredShapes.clear();
    syncWheels();
    m_reresolve = false;
    for (auto& b : m_bodies) {
        syncBodyPose(*b);
        updateFollowers(*b);
    }
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::step(float dt, bool timed, PhysicsSystem::Stats& stats) {
    Laps laps(timed);
    sync();
    m_stepTriggerPairs.clear();
    m_stepCollisionPairs.clear();
    const float h = dt / kSubsteps;
    m_substep = h;
    laps.lap(stats.otherSeconds);

    bool anyWheels = false;
    m_movingGroundKnown = false;
    for (auto& b : m_bodies) {
        b->wheelsAwake = false;
        if (b->wheels.empty() || !b->inWorld || b->kinematic) continue;
        anyWheels = true;
        bool inputsChanged = false, driven = false;
        for (WheelProxy* w : b->wheels) {
            const WheelCollider& wc = *w->wheel;
            inputsChanged = inputsChanged || wc.motorTorque != w->lastMotor ||
                            wc.brakeTorque != w->lastBrake || wc.steerAngle != w->lastSteer;
            driven = driven || wc.motorTorque != 0;
            w->lastMotor = wc.motorTorque;
            w->lastBrake = wc.brakeTorque;
            w->lastSteer = wc.steerAngle;
        }
        if (!b->body->isActive()) {
            // A parked vehicle sleeps until someone touches its controls (or it).
            if (!driven && !inputsChanged) {
                for (WheelProxy* w : b->wheels)
                    w->wheel->stopSpinning();
                continue;
            }
            b->body->activate(true);
        }
        b->wheelsAwake = true;
        probeWheels(*b, dt);
    }
    if (anyWheels) laps.lap(stats.wheelSeconds);

    for (int s = 0; s < kSubsteps; ++s) {
        if (anyWheels) {
            WheelCollider::substep(m_bodies, m_wheelPacks, h, s == 0, s + 1 == kSubsteps);
            laps.lap(stats.wheelSeconds);
        }

        // The share of a kinematic body's glide done by the end of this substep.
        const btScalar f = static_cast<btScalar>(s + 1) / kSubsteps;
        for (auto& b : m_bodies) {
            if (!b->inWorld) continue;
            btRigidBody& body = *b->body;
            if (b->kinematic) {
                if (b->kinematicMove) {
                    btTransform t;
                    t.setOrigin(b->kinematicFrom.getOrigin().lerp(b->kinematicTo.getOrigin(), f));
                    t.setBasis(glideTurn(*b, s, f));
                    body.setWorldTransform(t); // its bounds follow in the substep
                }
                continue;
            }
            const Rigidbody& rb = *b->rb;
            if (rb.m_force != Vec3(0) || rb.m_torque != Vec3(0)) {
                body.applyCentralForce(bt(rb.m_force));
                body.applyTorque(bt(rb.m_torque));
                body.activate(true);
            }
            if (body.isActive()) {
                if (rb.drag > 0)
                    body.setLinearVelocity(body.getLinearVelocity() / (1 + h * rb.drag));
                if (rb.angularDrag > 0)
                    body.setAngularVelocity(body.getAngularVelocity() / (1 + h * rb.angularDrag));
            }
            b->prevVelocity = body.getLinearVelocity();
        }
        laps.lap(stats.otherSeconds);

        m_world->stepSimulation(h, 0, h);
        laps.lap(stats.bulletSeconds);

        // Few bodies carry triggers along with them: the others are passed at once.
        for (auto& b : m_bodies)
            if (!b->followers.empty() && b->inWorld &&
                (b->kinematic ? b->kinematicMove : b->body->isActive()))
                updateFollowers(*b);
        gatherContacts(s);
        laps.lap(stats.otherSeconds);
    }

    for (auto& b : m_bodies) {
        Rigidbody& rb = *b->rb;
        rb.m_force = Vec3(0);
        rb.m_torque = Vec3(0);
        if (!b->inWorld) continue;
        Transform& t = rb.transform();
        if (b->kinematic) {
            // Code moved it before the step (the traffic does, in its fixed update): it is
            // drawn gliding there from where the step took it from.
            if (b->kinematicMove) {
                // The object's pose there is the body's shifted back by its centre of mass (its
                // rotation worked out with the glide's, when the glide began).
                b->drawnFrom = toVec(b->kinematicFrom(bt(-b->com)));
                b->drawnFromRotation = b->glideStartRotation;
            } else {
                b->drawnFrom = t.position();
                b->drawnFromRotation = t.rotation();
            }
            b->drawnVersion = t.version();
            continue;
        }
        b->drawnFrom = t.position();
        b->drawnFromRotation = t.rotation();
        if (!b->body->isActive() && b->writtenVersion == t.version()) {
            b->drawnVersion = t.version(); // at rest: drawn where it is
            continue;
        }
        const btTransform pose = b->objectPose();
        t.setPosition(toVec(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        b->writtenVersion = t.version();
        b->drawnVersion = t.version();
    }
    queueReports();
    laps.lap(stats.otherSeconds);
}

void PhysicsWorld::drawnCorrections(std::vector<std::pair<const Transform*, Mat4>>& out) const {
    for (const auto& b : m_bodies) {
        if (!b->inWorld) continue;
        // Standing still since the last step (parked, at rest): drawn where it is.
        const Transform& t = b->rb->transform();
        if (b->drawnFrom == t.position() && b->drawnFromRotation == t.rotation()) continue;
        Vec3 position;
        Quat rotation;
        if (!b->rb->drawnPose(position, rotation)) continue;
        const Mat4 drawn = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
        const Mat4 now = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
        out.emplace_back(&t, drawn * glm::inverse(now));
    }
}

} // namespace engine
