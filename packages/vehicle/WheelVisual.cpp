#include <engine/physics/Physics.h>
#include <packages/vehicle/WheelVisual.h>

#include <cstring>

namespace vehicle {

void WheelVisual::lateUpdate() {
    auto* wheel = gameObject().getComponent<engine::WheelCollider>();
    if (!wheel) return;
    // Revolutions per minute are six degrees per second each.
    m_roll = engine::math::repeat(m_roll + wheel->rpm() * 6 * engine::Time::deltaTime(), 360);
    if (engine::Object* p = pivot.get()) {
        p->transform().setPosition(wheel->worldCentre());
        p->transform().setNormalisedLocalRotation(m_steer.at(wheel->steerAngle));
    }
    if (engine::Object* t = tyre.get())
        t->transform().setNormalisedLocalRotation(m_rolled.at(m_roll));
}

const engine::Quat& WheelVisual::KeptTurn::at(float degrees) {
    // Compared as bits: an angle of the same value but another sign of zero turns anew.
    if (!m_known || std::memcmp(&degrees, &m_degrees, sizeof degrees) != 0) {
        m_unit = glm::normalize(engine::math::angleAxis(degrees, m_axis));
        m_degrees = degrees;
        m_known = true;
    }
    return m_unit;
}

} // namespace vehicle
