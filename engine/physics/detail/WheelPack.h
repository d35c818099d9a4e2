#pragma once
// Up to four vehicles whose wheels go through a physics step's substeps together, one vehicle per
// lane of the F4s (see Float4.h). Within a vehicle every push waits on the one before it, through
// the body's motion; different vehicles do not wait on each other, so wheel j of all four is
// worked out at once, and the pack's state stays put for the whole step instead of being copied
// in and out of each substep.
//
// The pack is laid out at the step's first substep from the vehicles' lanes and blocks (see
// WheelLane.h), which the probes filled; its last substep hands the results to the components.
// Four lanes for one vehicle would leave three idle: a vehicle alone works through its lanes in
// plain floats instead.

#include <engine/physics/detail/Float4.h>
#include <engine/physics/detail/WheelLane.h>

#include <vector>

namespace engine::detail {

struct BodyProxy;

// A friction curve per lane, as TyreCurve.
struct TyreCurve4 {
    F4 extremumSlip, extremumValue, asymptoteSlip, asymptoteValue;
    F4 toExtremum, toAsymptote, peak, stiffness;
};

// Wheel j of each vehicle of the pack. A vehicle with fewer wheels has lanes that never find
// ground and are never handed back.
struct PackWheel {
    // For the step: mount point, suspension up and steered heading in the body's (centre of
    // mass) frame, and the ground plane the probe found.
    V3 mountLocal, upLocal, steeredLocal, planePoint, planeNormal;
    M4 probeHit; // where the probe found ground
    F4 reach;    // travel + radius: the farthest the ground may be
    F4 travel;   // metres
    F4 radius;   // never below 1 cm
    F4 spring;   // N/m
    F4 rest;     // compression at the rest point, metres
    F4 preload;  // the spring's force at the rest point, newtons
    F4 damper;   // N s/m
    F4 inertia;  // of the wheel about its axle
    F4 inverseInertia;
    F4 motorTorque, brakeTorque, dampingRate;
    TyreCurve4 forwardFriction, sidewaysFriction;
    // The body's response at the contact, from the step's first substep on the ground.
    M4 responseKnown;
    F4 forwardResponse, sidewaysResponse;
    F4 inverseNormalResponse; // 0 when the body cannot be pushed there
    // The reciprocal compliances of the tyre's grip (held, rolling and sideways), for the
    // number of wheels on the ground they were worked out for (0: not yet this step).
    F4 compliancesFor, toLocked, toRolling, toSideways;
    // Carried from substep to substep.
    F4 omega;     // rad/s
    F4 spinAngle; // degrees
    // 1 / the length of the heading along the ground before it is made a unit, from the last
    // substep; 0 at the start of the step.
    F4 headingScale;

    // This substep, in world space.
    V3 up, contact, arm, forward, sideways; // arm: from the body's centre of mass to the contact
    // The arm from the body's centre of mass to the contact crossed with the ground's normal,
    // the heading and the sideways axis: the body's turning in one of those is its speed at the
    // contact along it.
    V3 armXn, armXf, armXs;
    // How the body's spin changes per unit impulse at the contact, up the suspension, along the
    // heading and sideways.
    V3 spinUp, spinF, spinS;
    F4 facing;   // the suspension's up against the ground's normal
    F4 toFacing; // its reciprocal
    F4 distance, compression;
    F4 headingLength2; // of the heading along the ground before it is made a unit
    M4 grounded;
    F4 load; // suspension force, newtons
    // The tyre's slips, kept for the hit the last substep hands back.
    F4 forwardSlip, sidewaysSlip;
};

struct WheelPack {
    BodyProxy* bodies[4] = {};
    // One vehicle goes alone through its own lanes, with no pack wheels: a vehicle on moving
    // ground (it pushes that ground and reads its motion), or one without company.
    int vehicles = 0;
    std::vector<PackWheel> wheels; // by wheel index, as many as the vehicle with the most
};

} // namespace engine::detail
