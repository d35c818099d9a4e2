#include <packages/vehicle/CabInstruments.h>
#include <packages/vehicle/CarController.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
const engine::Vec3 kAxis(0, 0, 1);
} // namespace

void CabInstruments::start() {
    m_car = nullptr;
    for (engine::Transform* t = &transform(); t && !m_car; t = t->parent())
        m_car = t->gameObject().getComponent<CarController>();
    if (engine::Object* w = steeringWheel.get()) m_wheelRest = w->transform().localRotation();
}

float CabInstruments::needleAngle(float kmh) const {
    return std::min(needleAtZero + std::fabs(kmh) * needleDegreesPerKmh, needleStop);
}

void CabInstruments::lateUpdate() {
    if (!m_car) return;
    // A positive angle about +z carries +x (right) towards +y (up): anticlockwise as the
    // driver sees it. Steering right turns the rim clockwise, and the needle sweeps clockwise.
    if (engine::Object* w = steeringWheel.get())
        w->transform().setLocalRotation(
            m_wheelRest * engine::math::angleAxis(-m_car->steerAngle * steeringRatio, kAxis));
    if (engine::Object* n = speedNeedle.get())
        n->transform().setLocalRotation(
            engine::math::angleAxis(-needleAngle(m_car->currentSpeed), kAxis));
}

} // namespace vehicle
