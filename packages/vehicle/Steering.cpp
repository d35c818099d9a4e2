/*
 * Works out the steering limit for the speed, then moves the kept angle towards input times that
 * limit.
 */
#include <engine/math/Math.h>
#include <packages/vehicle/Steering.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

float steeringLock(const SteeringTuning& t, float speed) {
    const float fade =
        t.lockFadeSpeed > 0 ? engine::math::clamp01(std::fabs(speed) / t.lockFadeSpeed) : 1.0f;
    const float lock = engine::math::lerp(t.lowSpeedLock, t.highSpeedLock, fade);
    const float v = std::fabs(speed) / 3.6f;
    // Below 1 m/s the grip limit is skipped, which also avoids dividing by zero at a standstill.
    // With wheelbase 6.9 and cornering 4, 60 km/h allows about 5.7 degrees.
    if (t.cornering <= 0 || t.wheelbase <= 0 || v < 1) return lock;
    // A turn of radius r = wheelbase / tan(angle) at speed v pulls v² / r sideways.
    const float grip = std::atan(t.wheelbase * t.cornering / (v * v)) * engine::math::kRad2Deg;
    return std::min(lock, grip);
}

void Steering::step(const SteeringTuning& t, float input, float speed, float dt) {
    const float target = std::clamp(input, -1.0f, 1.0f) * steeringLock(t, speed);
    m_angle = engine::math::moveTowards(m_angle, target, std::max(t.steerRate, 0.0f) * dt);
}

} // namespace vehicle
