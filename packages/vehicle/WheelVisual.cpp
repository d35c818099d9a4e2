#include <engine/physics/Physics.h>
#include <packages/vehicle/WheelVisual.h>

namespace vehicle {

void WheelVisual::lateUpdate() {
    auto* wheel = gameObject().getComponent<engine::WheelCollider>();
    if (!wheel) return;
    // Revolutions per minute are six degrees per second each.
    m_roll = engine::math::repeat(m_roll + wheel->rpm() * 6 * engine::Time::deltaTime(), 360);
    if (engine::Object* p = pivot.get()) {
        p->transform().setPosition(wheel->worldCentre());
        p->transform().setLocalRotation(
            engine::math::angleAxis(wheel->steerAngle, engine::math::kUp));
    }
    if (engine::Object* t = tyre.get())
        t->transform().setLocalRotation(engine::math::angleAxis(m_roll, engine::math::kRight));
}

} // namespace vehicle
