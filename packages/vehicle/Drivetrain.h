#pragma once
// The engine and the automatic gearbox between the throttle and the driven wheels. Every
// physics step it takes the throttle, the direction asked for and how fast the driven wheels
// turn, picks the gear, and answers the torque the driven wheels get together.

#include <packages/vehicle/VehicleTuning.h>

namespace vehicle {

class Drivetrain {
public:
    static constexpr int kReverse = -1;

    // `throttle` 0..1; `wheelRpm` the driven wheels' mean speed, positive rolling forwards.
    void step(const VehicleTuning& tuning, float throttle, bool reverse, float wheelRpm, float dt);

    // Newton metres on all driven wheels together, negative backwards.
    float wheelTorque() const { return m_wheelTorque; }
    float engineRpm() const { return m_engineRpm; }
    // 1 up to the number of forward gears, or kReverse.
    int gear() const { return m_gear; }
    bool shifting() const { return m_shiftLeft > 0; }

private:
    float gearRatio(const GearboxTuning& g) const;
    void shiftAutomatically(const VehicleTuning& tuning, float throttle);

    int m_gear = 1;
    float m_shiftLeft = 0; // seconds
    float m_engineRpm = 0;
    float m_wheelTorque = 0;
};

// Full-throttle engine torque at an engine speed: the curve, flat beyond its ends.
float engineTorqueAt(const EngineTuning& engine, float rpm);

} // namespace vehicle
