#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::bt;
using detail::toVec;

namespace {
// Slide iterations per part of a move: a corner takes two, a crease three.
constexpr int kSlideIterations = 4;
} // namespace

CollisionFlags CharacterController::move(const Vec3& motion) {
    Transform& t = transform();
    const Vec3 start = t.position();
    const float dt = Time::deltaTime();
    const float length = glm::length(motion);
    if (length < std::max(minMoveDistance, 1e-6f)) {
        m_velocity = Vec3(0);
        return m_flags = CollisionFlags::None;
    }
    PhysicsWorld* world = physicsWorld();
    if (world) world->sync();
    world = physicsWorld();
    if (!world) {
        t.setPosition(start + motion);
        m_velocity = dt > 0 ? motion / dt : Vec3(0);
        m_grounded = false;
        return m_flags = CollisionFlags::None;
    }

    const Vec3 direction = motion / length;
    const float skin = std::max(skinWidth, 1e-3f);
    const float halfCylinder = std::max(height * 0.5f - radius, 0.0f);
    CollisionFlags flags = CollisionFlags::None;
    btVector3 pos = bt(start + center);
    float travelled = 0;
    std::vector<ControllerColliderHit> hits;
    std::vector<std::shared_ptr<LifeSlot>> hitSlots;

    auto record = [&](const PhysicsWorld::SweepHit& h) {
        // Which part of the capsule touched: the top or bottom cap, or the side.
        const float rise = h.point.y() - pos.y();
        if (rise < -halfCylinder && h.normal.y() > 0)
            flags = flags | CollisionFlags::Below;
        else if (rise > halfCylinder && h.normal.y() < 0)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
        for (auto& known : hits)
            if (known.collider == h.collider) return;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = h.collider;
        hit.gameObject = &h.collider->gameObject();
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &h.collider->transform();
        hit.point = toVec(h.point);
        hit.normal = toVec(h.normal);
        hit.moveDirection = direction;
        hit.moveLength = travelled;
        hits.push_back(hit);
        hitSlots.push_back(h.collider->lifeSlot());
    };
    // Moves as far as it can, keeping the skin's gap, then slides along what stopped it. The
    // sweep reaches a skin further, so what the capsule already rests against counts as hit.
    auto sweep = [&](const btVector3& d, float len, PhysicsWorld::SweepHit& h) {
        if (!world->sweepController(*this, pos, pos + d * (len + skin), h)) return len;
        return std::clamp(h.fraction * (len + skin) - skin, 0.0f, len);
    };
    const float walkable = std::cos(slopeLimit * math::kDeg2Rad);
    // `settle`: a downward part that comes to rest on floor it meets instead of sliding off it.
    auto slide = [&](btVector3 delta, bool settle) {
        for (int i = 0; i < kSlideIterations; ++i) {
            const float len = delta.length();
            if (len < 1e-5f) return;
            const btVector3 d = delta / len;
            PhysicsWorld::SweepHit h;
            h.collider = nullptr;
            const float go = sweep(d, len, h);
            pos += d * go;
            travelled += go;
            if (!h.collider) return;
            record(h);
            if (settle && h.normal.y() >= walkable) return;
            delta = d * (len - go);
            delta -= h.normal * delta.dot(h.normal);
        }
    };

    // Out of anything that came closer than the skin since the last move.
    pos = world->recoverController(*this, pos, skin);

    // Steps: lift by the step offset, go across, come down again onto whatever is there.
    const btVector3 across(motion.x, 0, motion.z);
    const btVector3 up(0, 1, 0);
    float lift = 0;
    if (m_grounded && stepOffset > 0 && motion.y <= 0 && across.length2() > 1e-10f) {
        PhysicsWorld::SweepHit h;
        lift = sweep(up, stepOffset, h);
        pos += up * lift;
    }
    slide(across, false);
    if (lift > 0) {
        // Coming down from a lifted step: stop on whatever is met, even a rounded edge, so the
        // next move carries the capsule over it instead of sliding back off.
        PhysicsWorld::SweepHit h;
        const float down = lift - motion.y;
        const float go = sweep(-up, down, h);
        pos -= up * go;
        travelled += go;
        if (h.collider) record(h);
    } else {
        slide(btVector3(0, motion.y, 0), motion.y < 0);
    }

    t.setPosition(toVec(pos) - center);
    world->controllerMoved(*this);
    m_flags = flags;
    m_grounded = any(flags & CollisionFlags::Below);
    m_velocity = dt > 0 ? (t.position() - start) / dt : Vec3(0);

    // Reported after the move, so a handler that pushes or removes what was hit cannot disturb
    // the sweep.
    auto self = gameObject().lifeSlot();
    for (size_t i = 0; i < hits.size(); ++i) {
        if (!self->target) break;
        if (!hitSlots[i]->target) continue;
        std::vector<std::shared_ptr<LifeSlot>> comps;
        for (auto& c : gameObject().components())
            comps.push_back(c->lifeSlot());
        for (auto& cs : comps) {
            if (!self->target || !hitSlots[i]->target) break;
            if (auto* c = static_cast<Component*>(cs->target)) c->onControllerColliderHit(hits[i]);
        }
    }
    return flags;
}

} // namespace engine
