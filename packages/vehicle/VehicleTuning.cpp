#include <packages/vehicle/VehicleTuning.h>

namespace vehicle {

namespace {

// A city bus: a big diesel that pulls hard low down, four automatic gears, strong brakes and
// tyres that grip until they slide, then let go gently.
VehicleTuning simulator() {
    VehicleTuning t;
    t.engine.torqueCurve = {{600, 800}, {1100, 1200}, {1600, 1200}, {2100, 950}, {2300, 800}};
    t.gearbox.ratios = {3.0f, 1.8f, 1.25f, 0.9f};
    // With the gas lifted a bus slows clearly: the engine (and its exhaust brake) holds it
    // back, and so do its tyres and the air. From 46 km/h it is below 25 km/h in 10 s.
    t.engine.brakingTorque = 900;
    t.rollingResistance = 0.012f;
    // A city bus turns in a circle of about 12 m at a crawl, briskly in town and steadily at
    // speed (about 13 degrees a second at 60 km/h).
    t.steering.lockFadeSpeed = 80;
    t.steering.cornering = 4.0f;
    t.forwardFriction = {0.8f, 1.0f, 3.0f, 0.7f, 1};
    t.sidewaysFriction = {0.4f, 1.0f, 1.5f, 0.75f, 1};
    return t;
}

// Quicker, grippier and harder to upset.
VehicleTuning arcade() {
    VehicleTuning t = simulator();
    t.engine.torqueCurve = {{600, 1100}, {1100, 1500}, {1800, 1500}, {2300, 1100}};
    t.maxSpeed = 90;
    t.steering.highSpeedLock = 6;
    t.steering.steerRate = 110;
    t.forwardFriction = {0.8f, 1.2f, 3.0f, 1.0f, 1};
    t.sidewaysFriction = {0.4f, 1.2f, 1.5f, 1.0f, 1};
    return t;
}

// The back end steps out: the sideways grip falls away once the tyres slide.
VehicleTuning drift() {
    VehicleTuning t = arcade();
    t.sidewaysFriction = {0.3f, 0.9f, 1.2f, 0.45f, 1};
    return t;
}

} // namespace

const VehicleTuning& tuningFor(BehaviourPreset preset) {
    static const VehicleTuning kSimulator = simulator(), kArcade = arcade(), kDrift = drift();
    switch (preset) {
    case BehaviourPreset::Arcade:
        return kArcade;
    case BehaviourPreset::Drift:
        return kDrift;
    case BehaviourPreset::Simulator:
        break;
    }
    return kSimulator;
}

} // namespace vehicle
