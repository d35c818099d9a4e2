// A vehicle whose wheels go through a substep alone (see WheelSubsteps.cpp for the packs of
// several): the player's bus or car on its own, as in most levels, or any vehicle on moving
// ground, which pushes that ground and reads its motion. Packing one vehicle into four lanes
// would leave three idle, so it goes through plain floats instead: first the geometry of four
// wheels at once from the body's pose, in blocks laid out so the compiler can do the four at
// once (see WheelLane.h), then the pushes wheel by wheel, each a few dot products with the
// body's velocities. The body's motion is copied out of Bullet once per substep and written
// back at the end.
//
// Its suspension and tyres are the packs' own arithmetic, written once over the lane type
// (detail/TyreLaw.h), here in plain floats; its geometry follows the packs' operation for
// operation, in its own layout. So a vehicle drives to the same bits alone as in company
// (WheelCompanyTest holds the two to it). The engine never locks a body's axes (Bullet's linear
// and angular factors stay 1), so the pushes leave them out.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>
#include <engine/physics/detail/TyreLaw.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::BlockVec3;
using detail::kLeastFacing;
using detail::kWheelBlock;
using detail::SubstepShares;
using detail::WheelBlock;
using detail::WheelLane;

namespace {

inline float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The body during the wheels' part of a substep: its pose and inertia, which stand still, and
// its velocities, which the pushes change.
struct BodyMotion {
    float o[3];      // centre of mass
    float b[3][3];   // basis, by rows
    float inv[3][3]; // inverse inertia in world space, by rows
    float inverseMass;
    Vec3 linear, angular;

    BodyMotion() = default;
    explicit BodyMotion(const btRigidBody& body) {
        const btTransform& pose = body.getWorldTransform();
        const btMatrix3x3& inertia = body.getInvInertiaTensorWorld();
        for (int i = 0; i < 3; ++i) {
            o[i] = pose.getOrigin()[i];
            for (int j = 0; j < 3; ++j) {
                b[i][j] = pose.getBasis()[i][j];
                inv[i][j] = inertia[i][j];
            }
        }
        inverseMass = body.getInvMass();
        linear = detail::toVec(body.getLinearVelocity());
        angular = detail::toVec(body.getAngularVelocity());
    }
    // The body's speed at a contact along a direction, from the arm crossed with it.
    float speedAlong(const Vec3& direction, const Vec3& armCrossed) const {
        return dot(linear, direction) + dot(angular, armCrossed);
    }
    // How the body's spin changes per unit impulse whose arm crossed with its direction is `c`.
    Vec3 turning(const Vec3& c) const {
        return {inv[0][0] * c.x + inv[0][1] * c.y + inv[0][2] * c.z,
                inv[1][0] * c.x + inv[1][1] * c.y + inv[1][2] * c.z,
                inv[2][0] * c.x + inv[2][1] * c.y + inv[2][2] * c.z};
    }
    // An impulse of `j` along `direction`, which turns the body by `spin` per unit.
    void push(const Vec3& direction, const Vec3& spin, float j) {
        linear += direction * (j * inverseMass);
        angular += spin * j;
    }
};

// a x b for four vectors at once.
inline void cross4(const BlockVec3& a, const BlockVec3& b, BlockVec3& out) {
    for (int i = 0; i < kWheelBlock; ++i) {
        out.x[i] = a.y[i] * b.z[i] - a.z[i] * b.y[i];
        out.y[i] = a.z[i] * b.x[i] - a.x[i] * b.z[i];
        out.z[i] = a.x[i] * b.y[i] - a.y[i] * b.x[i];
    }
}

// m v for four vectors at once.
inline void times4(const float (&m)[3][3], const BlockVec3& v, BlockVec3& out) {
    for (int i = 0; i < kWheelBlock; ++i) {
        const float x = v.x[i], y = v.y[i], z = v.z[i];
        out.x[i] = m[0][0] * x + m[0][1] * y + m[0][2] * z;
        out.y[i] = m[1][0] * x + m[1][1] * y + m[1][2] * z;
        out.z[i] = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    }
}

// Where four wheels meet their ground planes at the body's pose, the tyres' axes there, and how
// pushes there move the body.
void blockGeometry(const BodyMotion& m, WheelBlock& k) {
    const float(&b)[3][3] = m.b;
    times4(b, k.upLocal, k.up);
    for (int i = 0; i < kWheelBlock; ++i) {
        const float mx = k.mountLocal.x[i], my = k.mountLocal.y[i], mz = k.mountLocal.z[i];
        const float px = b[0][0] * mx + b[0][1] * my + b[0][2] * mz + m.o[0];
        const float py = b[1][0] * mx + b[1][1] * my + b[1][2] * mz + m.o[1];
        const float pz = b[2][0] * mx + b[2][1] * my + b[2][2] * mz + m.o[2];
        const float nx = k.planeNormal.x[i], ny = k.planeNormal.y[i], nz = k.planeNormal.z[i];
        const float ux = k.up.x[i], uy = k.up.y[i], uz = k.up.z[i];
        const float facing = ux * nx + uy * ny + uz * nz;
        const float distance = ((px - k.planePoint.x[i]) * nx + (py - k.planePoint.y[i]) * ny +
                                (pz - k.planePoint.z[i]) * nz) /
                               std::max(facing, kLeastFacing);
        const bool grounded = k.probeHit[i] > 0 && facing >= kLeastFacing && distance <= k.reach[i];
        k.facing[i] = facing;
        k.distance[i] = distance;
        k.grounded[i] = grounded ? 1.0f : 0.0f;
        k.compression[i] = detail::suspensionCompression(k.reach[i], distance, k.travel[i]);
        const float cx = px - ux * distance, cy = py - uy * distance, cz = pz - uz * distance;
        k.contact.x[i] = cx;
        k.contact.y[i] = cy;
        k.contact.z[i] = cz;
        k.arm.x[i] = cx - m.o[0];
        k.arm.y[i] = cy - m.o[1];
        k.arm.z[i] = cz - m.o[2];
    }
    for (int i = 0; i < kWheelBlock; ++i)
        k.toFacing[i] = detail::reciprocalFacing(k.facing[i]);
    // The tyre's heading along the ground, and across it.
    times4(b, k.steeredLocal, k.forward);
    float length2[kWheelBlock];
    int unsure = 0; // wheels on ground whose length is new this step, or next to nothing
    for (int i = 0; i < kWheelBlock; ++i) {
        const float nx = k.planeNormal.x[i], ny = k.planeNormal.y[i], nz = k.planeNormal.z[i];
        const float hx = k.forward.x[i], hy = k.forward.y[i], hz = k.forward.z[i];
        const float along = hx * nx + hy * ny + hz * nz;
        const float fx = hx - nx * along, fy = hy - ny * along, fz = hz - nz * along;
        length2[i] = fx * fx + fy * fy + fz * fz;
        unsure += ((length2[i] < 1e-4f) | (k.headingScale[i] == 0)) & (k.probeHit[i] > 0);
        k.forward.x[i] = fx;
        k.forward.y[i] = fy;
        k.forward.z[i] = fz;
    }
    float* scale = k.headingScale;
    if (unsure == 0) {
        for (int i = 0; i < kWheelBlock; ++i)
            scale[i] = detail::refinedHeadingScale(scale[i], length2[i]);
    } else {
        for (int i = 0; i < kWheelBlock; ++i) {
            if (length2[i] < 1e-8f) {
                // Steered straight into the ground, any heading along it will do:
                // n x (1, 0, 0) x n.
                const Vec3 n = k.planeNormal.at(i);
                const Vec3 g(n.y * n.y + n.z * n.z, -n.x * n.y, -n.x * n.z);
                k.forward.set(i, g);
                length2[i] = dot(g, g);
            }
            scale[i] = length2[i] > 0 ? 1 / std::sqrt(length2[i]) : 0;
        }
    }
    for (int i = 0; i < kWheelBlock; ++i) {
        k.forward.x[i] *= scale[i];
        k.forward.y[i] *= scale[i];
        k.forward.z[i] *= scale[i];
    }
    cross4(k.planeNormal, k.forward, k.sideways);
    cross4(k.arm, k.planeNormal, k.armXn);
    cross4(k.arm, k.forward, k.armXf);
    cross4(k.arm, k.sideways, k.armXs);
    times4(m.inv, k.armXf, k.spinF);
    times4(m.inv, k.armXs, k.spinS);
    cross4(k.arm, k.up, k.spinUp);
    times4(m.inv, k.spinUp, k.spinUp);
}

// One wheel of a block, for the pushes.
struct Contact {
    const WheelBlock& k;
    int i;
    Vec3 normal() const { return k.planeNormal.at(i); }
    Vec3 at() const { return k.contact.at(i); }
};

// The speed of a moving ground at the contact, along a direction.
float movingGroundSpeed(const btRigidBody& ground, const Contact& c, const Vec3& direction) {
    const btVector3 at = detail::bt(c.at()) - ground.getWorldTransform().getOrigin();
    return detail::bt(direction).dot(ground.getVelocityInLocalPoint(at));
}

// A moving ground takes the push back.
void pushMovingGround(btRigidBody& ground, const Contact& c, const Vec3& impulse) {
    if (ground.isStaticOrKinematicObject()) return;
    const btVector3 at = detail::bt(c.at()) - ground.getWorldTransform().getOrigin();
    ground.applyImpulse(-detail::bt(impulse), at);
    ground.activate(true);
}

// Most ground stands still: the checks for the moving kind stay out of the way.
inline float groundSpeed(const WheelLane& w, const Contact& c, const Vec3& direction) {
    return w.groundBody ? movingGroundSpeed(*w.groundBody, c, direction) : 0;
}
inline void pushGround(const WheelLane& w, const Contact& c, const Vec3& impulse) {
    if (w.groundBody) pushMovingGround(*w.groundBody, c, impulse);
}

// The spring carries the wheel's share of the weight at the rest point, and when bottomed out the
// bump stop takes what is left of the closing speed.
void suspend(BodyMotion& m, WheelLane& w, const Contact& c, const SubstepShares<float>& q) {
    const WheelBlock& k = c.k;
    const int i = c.i;
    const Vec3 n = c.normal(), armXn = k.armXn.at(i);
    // How fast the wheel closes on the ground: along the ground's normal, so the body's speed
    // along a tilted suspension axis does not count.
    const float facing = k.facing[i], toFacing = k.toFacing[i];
    const float closing = -(m.speedAlong(n, armXn) - groundSpeed(w, c, n)) * toFacing;
    const float force = detail::springImpulse(w, closing, facing, k.compression[i], q);
    const Vec3 up = k.up.at(i);
    m.push(up, k.spinUp.at(i), force);
    pushGround(w, c, up * force);
    w.load = force * facing * q.perTime;
    if (k.distance[i] >= w.radius) return;
    const float stillClosing = -(m.speedAlong(n, armXn) - groundSpeed(w, c, n));
    if (stillClosing > 0) {
        const float stop = detail::bumpStopImpulse(w, stillClosing, facing, toFacing, q);
        m.push(n, m.turning(armXn), stop);
        pushGround(w, c, n * stop);
        w.load += stop * q.perTime;
    }
}

void grip(BodyMotion& m, WheelLane& w, const Contact& c, WheelHit* hit,
          const SubstepShares<float>& q) {
    const WheelBlock& k = c.k;
    const int i = c.i;
    const Vec3 forward = k.forward.at(i), sideways = k.sideways.at(i);
    const float vLong = m.speedAlong(forward, k.armXf.at(i)) - groundSpeed(w, c, forward);
    const float vLat = m.speedAlong(sideways, k.armXs.at(i)) - groundSpeed(w, c, sideways);
    if (const bool stale = w.compliancesFor != q.wheels) detail::shareGrip(w, stale, q);
    const detail::TyreGrip<float> g = detail::gripTyre(w, vLong, vLat, q.h);
    detail::keepSpin(w, g.omega, q.h);
    m.push(forward, k.spinF.at(i), g.jLong);
    m.push(sideways, k.spinS.at(i), g.jLat);
    pushGround(w, c, forward * g.jLong + sideways * g.jLat);
    if (!hit) return;
    hit->point = c.at();
    hit->normal = c.normal();
    hit->forwardDir = forward;
    hit->sidewaysDir = sideways;
    hit->force = w.load;
    hit->forwardSlip = g.slip;
    hit->sidewaysSlip = vLat;
    hit->collider = w.ground;
}
} // namespace

void WheelCollider::substepAlone(detail::BodyProxy& b, float h, bool last) {
    BodyMotion m(*b.body);
    for (WheelBlock& k : b.wheelBlocks)
        blockGeometry(m, k);
    const int count = static_cast<int>(b.wheelLanes.size());
    int grounded = 0;
    for (int j = 0; j < count; ++j) {
        const WheelBlock& k = b.wheelBlocks[j / kWheelBlock];
        const int i = j % kWheelBlock;
        if (k.grounded[i] == 0) continue;
        ++grounded;
        WheelLane& w = b.wheelLanes[j];
        if (w.responseKnown) continue;
        // How much an impulse at the contact moves the body there, along the ground's normal and
        // the tyre's axes: the body turns too little within a step to work it out again.
        const Vec3 armXn = k.armXn.at(i);
        const float normal = m.inverseMass + dot(armXn, m.turning(armXn));
        w.inverseNormalResponse = detail::reciprocalCompliance(normal);
        w.forwardResponse = m.inverseMass + dot(k.armXf.at(i), k.spinF.at(i));
        w.sidewaysResponse = m.inverseMass + dot(k.armXs.at(i), k.spinS.at(i));
        w.responseKnown = true;
    }
    const SubstepShares<float> q(h, static_cast<float>(grounded));
    for (int j = 0; j < count; ++j) {
        const Contact c{b.wheelBlocks[j / kWheelBlock], j % kWheelBlock};
        if (c.k.grounded[c.i] != 0) suspend(m, b.wheelLanes[j], c, q);
    }
    for (int j = 0; j < count; ++j) {
        WheelLane& w = b.wheelLanes[j];
        WheelCollider& wc = *w.wheel;
        const Contact c{b.wheelBlocks[j / kWheelBlock], j % kWheelBlock};
        const bool onGround = c.k.grounded[c.i] != 0;
        if (onGround) {
            grip(m, w, c, last ? &wc.m_hit : nullptr, q);
        } else {
            detail::keepSpin(w, detail::spinFree(w, h), h);
            if (last) wc.m_hit = WheelHit{};
        }
        if (!last) continue;
        // What the game reads of the wheel is what the step ends with.
        wc.m_omega = w.omega;
        wc.m_spinAngle = detail::turned(w.spinAngle);
        wc.m_grounded = onGround;
        wc.m_compression = onGround ? c.k.compression[c.i] : 0;
    }
    b.body->setLinearVelocity(detail::bt(m.linear));
    b.body->setAngularVelocity(detail::bt(m.angular));
}

} // namespace engine
