// Laying out the wheels' packs for a physics step's substeps, and handing the step's results back
// to the components at its end (see detail/WheelPack.h).

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/WheelCollider.h>
#include <engine/physics/detail/WheelPack.h>

#include <algorithm>

namespace engine {

using detail::BodyProxy;
using detail::PackWheel;
using detail::WheelPack;

namespace {

inline void setLane(detail::V3& to, int l, const detail::BlockVec3& from, int i) {
    to.x[l] = from.x[i];
    to.y[l] = from.y[i];
    to.z[l] = from.z[i];
}

inline void setLane(detail::TyreCurve4& to, int l, const detail::TyreCurve& from) {
    to.extremumSlip[l] = from.extremumSlip;
    to.extremumValue[l] = from.extremumValue;
    to.asymptoteSlip[l] = from.asymptoteSlip;
    to.asymptoteValue[l] = from.asymptoteValue;
    to.toExtremum[l] = from.toExtremum;
    to.toAsymptote[l] = from.toAsymptote;
    to.peak[l] = from.peak;
    to.stiffness[l] = from.stiffness;
}

// Lane l of wheel j from the vehicle's lanes and blocks; `own` is false for a lane that only
// stands in (the vehicle has no wheel j, or the pack no vehicle l), which never finds ground.
void setLane(PackWheel& w, int l, const BodyProxy& b, int j, bool own) {
    const detail::WheelLane& lane = b.wheelLanes[j];
    const detail::WheelBlock& k = b.wheelBlocks[j / detail::kWheelBlock];
    const int i = j % detail::kWheelBlock;
    setLane(w.mountLocal, l, k.mountLocal, i);
    setLane(w.upLocal, l, k.upLocal, i);
    setLane(w.steeredLocal, l, k.steeredLocal, i);
    setLane(w.planePoint, l, k.planePoint, i);
    setLane(w.planeNormal, l, k.planeNormal, i);
    w.probeHit[l] = own && k.probeHit[i] > 0 ? -1 : 0;
    w.reach[l] = k.reach[i];
    w.travel[l] = k.travel[i];
    w.headingScale[l] = 0;
    w.radius[l] = lane.radius;
    w.spring[l] = lane.spring;
    w.rest[l] = lane.rest;
    w.preload[l] = lane.preload;
    w.damper[l] = lane.damper;
    w.inertia[l] = lane.inertia;
    w.inverseInertia[l] = lane.inverseInertia;
    w.motorTorque[l] = lane.motorTorque;
    w.brakeTorque[l] = lane.brakeTorque;
    w.dampingRate[l] = lane.dampingRate;
    setLane(w.forwardFriction, l, lane.forwardFriction);
    setLane(w.sidewaysFriction, l, lane.sidewaysFriction);
    w.responseKnown[l] = 0;
    w.forwardResponse[l] = 0;
    w.sidewaysResponse[l] = 0;
    w.inverseNormalResponse[l] = 0;
    w.compliancesFor[l] = 0;
    w.toLocked[l] = 0;
    w.toRolling[l] = 0;
    w.toSideways[l] = 0;
    w.omega[l] = lane.omega;
    w.spinAngle[l] = lane.spinAngle;
}

void fill(WheelPack& p) {
    std::size_t most = 0;
    for (int v = 0; v < p.vehicles; ++v)
        most = std::max(most, p.bodies[v]->wheelLanes.size());
    p.wheels.resize(most);
    for (std::size_t j = 0; j < most; ++j) {
        // A lane that only stands in copies a vehicle that has the wheel, so it works on
        // ordinary numbers.
        int donor = 0;
        while (p.bodies[donor]->wheelLanes.size() <= j)
            ++donor;
        for (int l = 0; l < 4; ++l) {
            const bool own = l < p.vehicles && j < p.bodies[l]->wheelLanes.size();
            setLane(p.wheels[j], l, *p.bodies[own ? l : donor], static_cast<int>(j), own);
        }
    }
}

} // namespace

// Vehicles that do not touch each other's motion share a pack, four at most, in the bodies'
// order. A vehicle on moving ground, which may be another vehicle, goes alone in its turn, so
// every vehicle sees the others' pushes in the same order as when each goes by itself; so does
// one left over.
void WheelCollider::layOutPacks(std::vector<std::unique_ptr<BodyProxy>>& bodies,
                                std::vector<WheelPack>& packs) {
    std::size_t used = 0;
    auto open = [&]() -> WheelPack& {
        if (used == packs.size()) packs.emplace_back();
        WheelPack& p = packs[used++];
        p.vehicles = 0;
        return p;
    };
    WheelPack* shared = nullptr;
    for (auto& b : bodies) {
        if (!b->wheelsAwake || b->wheelLanes.empty()) continue;
        const bool movingGround =
            std::any_of(b->wheelLanes.begin(), b->wheelLanes.end(),
                        [](const detail::WheelLane& w) { return w.groundBody != nullptr; });
        if (movingGround) {
            shared = nullptr;
            WheelPack& alone = open();
            alone.bodies[alone.vehicles++] = b.get();
            continue;
        }
        if (!shared) shared = &open();
        shared->bodies[shared->vehicles++] = b.get();
        if (shared->vehicles == 4) shared = nullptr;
    }
    packs.resize(used);
    // A vehicle alone works through its own lanes.
    for (WheelPack& p : packs)
        if (p.vehicles > 1) fill(p);
}

void WheelCollider::handBack(const WheelPack& p) {
    for (int l = 0; l < p.vehicles; ++l) {
        const BodyProxy& b = *p.bodies[l];
        for (std::size_t j = 0; j < b.wheelLanes.size(); ++j) {
            const PackWheel& w = p.wheels[j];
            const detail::WheelLane& lane = b.wheelLanes[j];
            WheelCollider& wc = *lane.wheel;
            // What the game reads of the wheel is what the step ends with.
            const bool onGround = w.grounded[l] != 0;
            if (onGround) {
                WheelHit& hit = wc.m_hit;
                hit.point = {w.contact.x[l], w.contact.y[l], w.contact.z[l]};
                hit.normal = {w.planeNormal.x[l], w.planeNormal.y[l], w.planeNormal.z[l]};
                hit.forwardDir = {w.forward.x[l], w.forward.y[l], w.forward.z[l]};
                hit.sidewaysDir = {w.sideways.x[l], w.sideways.y[l], w.sideways.z[l]};
                hit.force = w.load[l];
                hit.forwardSlip = w.forwardSlip[l];
                hit.sidewaysSlip = w.sidewaysSlip[l];
                hit.collider = lane.ground;
            } else {
                wc.m_hit = WheelHit{};
            }
            wc.m_omega = w.omega[l];
            wc.m_spinAngle = detail::turned(w.spinAngle[l]);
            wc.m_grounded = onGround;
            wc.m_compression = onGround ? w.compression[l] : 0;
        }
    }
}

} // namespace engine
