/*
 * Turns throttle and wheel speed into engine speed, gear and wheel torque. Each step first settles
 * the direction, then derives the engine speed from the wheels, lets the gearbox shift, and
 * finally works out drive or engine braking. Gear and remaining shift time carry over between
 * steps.
 */
#include <packages/vehicle/Drivetrain.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

// The curve must be sorted by rising rpm. Between points it interpolates: 400 at 1000 rpm and 600
// at 2000 rpm give 500 at 1500.
float engineTorqueAt(const EngineTuning& engine, float rpm) {
    const auto& curve = engine.torqueCurve;
    if (curve.empty()) return 0;
    if (rpm <= curve.front().rpm) return curve.front().torque;
    for (size_t i = 1; i < curve.size(); ++i) {
        const TorquePoint& a = curve[i - 1];
        const TorquePoint& b = curve[i];
        if (rpm <= b.rpm) {
            const float t = b.rpm > a.rpm ? (rpm - a.rpm) / (b.rpm - a.rpm) : 1;
            return a.torque + (b.torque - a.torque) * t;
        }
    }
    return curve.back().torque;
}

float Drivetrain::gearRatio(const GearboxTuning& g) const {
    if (m_gear == kReverse) return g.reverseRatio;
    if (g.ratios.empty()) return 0;
    // The clamp keeps the index valid if a tuning with fewer gears takes over: gear 6 of 4 uses
    // the fourth ratio.
    const size_t i = static_cast<size_t>(std::clamp(m_gear, 1, static_cast<int>(g.ratios.size())));
    return g.ratios[i - 1];
}

void Drivetrain::shiftAutomatically(const VehicleTuning& tuning, float throttle) {
    const GearboxTuning& g = tuning.gearbox;
    const int top = static_cast<int>(g.ratios.size());
    int next = m_gear;
    // Up only under throttle, so a coasting bus stays in its gear and brakes on the engine.
    if (m_engineRpm > g.upshiftRpm && m_gear < top && throttle > 0)
        ++next;
    else if (m_engineRpm < g.downshiftRpm && m_gear > 1)
        --next;
    if (next == m_gear) return;
    m_gear = next;
    m_shiftLeft = g.shiftSeconds;
}

void Drivetrain::step(const VehicleTuning& tuning, float throttle, bool reverse, float wheelRpm,
                      float dt) {
    const EngineTuning& e = tuning.engine;
    const GearboxTuning& g = tuning.gearbox;
    throttle = std::clamp(throttle, 0.0f, 1.0f);

    if (reverse != (m_gear == kReverse)) {
        m_gear = reverse ? kReverse : 1;
        m_shiftLeft = g.shiftSeconds;
    }
    m_shiftLeft = std::max(0.0f, m_shiftLeft - dt);

    const float ratio = gearRatio(g) * g.finalDrive;
    const float coupled = std::fabs(wheelRpm) * ratio;
    // The converter lets the engine run up towards its stall speed while the wheels are slow.
    const float slipping = e.idleRpm + (e.stallRpm - e.idleRpm) * throttle;
    // With idle 600, stall 1600 and half throttle the floor is 1100 rpm; the wheels set the speed
    // once their coupled figure exceeds that.
    m_engineRpm = std::max(coupled, slipping);
    if (m_gear != kReverse) shiftAutomatically(tuning, throttle);

    float torque = 0;
    if (throttle > 0) {
        // From the redline up the engine gives no drive, even at full throttle.
        if (m_engineRpm < e.redlineRpm) torque = engineTorqueAt(e, m_engineRpm) * throttle;
    } else if (coupled > e.idleRpm) {
        const float span = std::max(e.redlineRpm - e.idleRpm, 1.0f);
        // Braking grows with engine speed: idle 600, redline 2600 and coupled 1600 give half of
        // brakingTorque.
        torque = -e.brakingTorque * std::min((coupled - e.idleRpm) / span, 1.0f);
    }
    // A shift cuts the drive but leaves engine braking, which is negative, in place.
    if (shifting()) torque = std::min(torque, 0.0f);
    const float drive = std::fabs(torque) * ratio * g.efficiency;
    if (torque >= 0)
        m_wheelTorque = m_gear == kReverse ? -drive : drive;
    else // engine braking works against the way the wheels turn, whichever gear is in
        m_wheelTorque = wheelRpm < 0 ? drive : -drive;
}

} // namespace vehicle
