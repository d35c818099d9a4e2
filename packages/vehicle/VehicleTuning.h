#pragma once
// How a vehicle of the package drives: its engine, gearbox, brakes, steering and tyres. Each
// behaviour preset has one; the car controller drives with the tuning of the preset in force.
//
// Torques are newton metres, speeds km/h, engine speeds revolutions per minute, angles degrees.

#include <engine/physics/Physics.h>
#include <packages/vehicle/GlobalSettings.h>

#include <vector>

namespace vehicle {

struct TorquePoint {
    float rpm;
    float torque;
};

struct EngineTuning {
    // Full-throttle torque against engine speed, in rising rpm; straight lines between points.
    std::vector<TorquePoint> torqueCurve;
    float idleRpm = 600;
    float redlineRpm = 2300; // no drive at or above it
    // With the throttle open and the vehicle slow, the torque converter lets the engine run up
    // to this speed, so it pulls away with torque to spare.
    float stallRpm = 1200;
    // Engine braking on the driven wheels with the throttle closed, at the redline (less below).
    float brakingTorque = 300;
};

struct GearboxTuning {
    std::vector<float> ratios; // first gear first
    float reverseRatio = 4;
    float finalDrive = 4.5f;
    float efficiency = 0.85f;
    float upshiftRpm = 2000;
    float downshiftRpm = 1000;
    float shiftSeconds = 0.3f; // no drive while a gear changes
};

struct SteeringTuning {
    float lowSpeedLock = 35;  // at a standstill
    float highSpeedLock = 4;  // from lockFadeSpeed on
    float lockFadeSpeed = 70; // km/h
    float steerRate = 70;     // how fast the wheels turn, degrees per second
    // At speed the lock is also no more than what turns the vehicle at this sideways
    // acceleration (m/s²; 0: no such limit), worked out for this distance between the axles
    // (metres), so that full lock on the open road swings the bus round steadily instead of
    // throwing it into a slide.
    float cornering = 0;
    float wheelbase = 6.9f;
};

struct VehicleTuning {
    EngineTuning engine;
    GearboxTuning gearbox;
    SteeringTuning steering;
    float maxSpeed = 80;        // forward, km/h
    float maxReverseSpeed = 15; // km/h
    float brakeTorque = 8000;   // per wheel, at full brake
    // Below this speed with no throttle the brakes hold the vehicle, so it stands still.
    float holdSpeed = 3;
    // Air drag in newtons per (m/s)^2.
    float airDrag = 3.5f;
    // The tyres' rolling resistance: the share of the vehicle's weight that holds it back
    // while it rolls.
    float rollingResistance = 0;
    engine::WheelFrictionCurve forwardFriction;
    engine::WheelFrictionCurve sidewaysFriction;
};

const VehicleTuning& tuningFor(BehaviourPreset preset);

} // namespace vehicle
