#include <packages/vehicle/SteeringWheelDial.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

// Closer to the centre than this (GUI pixels) the bearing jumps about, so it is not followed.
constexpr float kDeadRadius = 8;

// Clockwise on the screen from straight up, in GUI pixels (y down).
bool bearing(engine::Vec2 centre, engine::Vec2 p, float& degrees) {
    const engine::Vec2 d = p - centre;
    if (glm::length(d) < kDeadRadius) return false;
    degrees = std::atan2(d.x, -d.y) * engine::math::kRad2Deg;
    return true;
}

float wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

} // namespace

void SteeringWheelDial::release() {
    m_pointer.reset();
}

void SteeringWheelDial::step(const std::vector<ScreenPointer>& pointers,
                             const engine::Object& wheel, float maxAngle, float returnRate,
                             float dt) {
    // Where the wheel is on the screen matters only to a finger on it; with no finger down (a
    // player on the keys) the layout is not worked out at all.
    engine::Vec2 centre;
    const bool shown = !pointers.empty() && wheel.activeInHierarchy() && guiCentre(wheel, centre);
    const ScreenPointer* grabbing = nullptr;
    if (m_pointer && shown)
        for (const ScreenPointer& p : pointers)
            if (p.id == *m_pointer) grabbing = &p;
    if (!grabbing) release();
    if (!m_pointer && shown)
        for (const ScreenPointer& p : pointers)
            if (pointerOn(p, &wheel) && bearing(centre, p.gui, m_lastBearing)) {
                // Grabbed where it is; it turns from the next movement on.
                m_pointer = p.id;
                return;
            }

    if (!grabbing) {
        m_angle = engine::math::moveTowards(m_angle, 0, std::max(returnRate, 0.0f) * dt);
        return;
    }
    float now;
    if (!bearing(centre, grabbing->gui, now)) return;
    m_angle = std::clamp(m_angle + wrapped(now - m_lastBearing), -maxAngle, maxAngle);
    m_lastBearing = now;
}

} // namespace vehicle
