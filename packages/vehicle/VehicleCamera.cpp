#include <packages/vehicle/ControlLayout.h>
#include <packages/vehicle/VehicleCamera.h>

#include <cmath>

namespace vehicle {

namespace {
// The vehicle's heading on the ground, without its pitch and roll, so the chase view does not
// rock with the body on its springs.
engine::Quat heading(const engine::Transform& t) {
    engine::Vec3 f = t.forward();
    f.y = 0;
    if (glm::dot(f, f) < 1e-8f) return engine::math::identity();
    return engine::math::lookRotation(glm::normalize(f), engine::math::kUp);
}
} // namespace

void VehicleCamera::awake() {
    if (viewModeKey.empty()) return;
    if (engine::Prefs::getInt(viewModeKey, kDefaultLayout) == kSteeringWheelLayout)
        viewIndex = kFirstPersonView;
}

void VehicleCamera::chase(const engine::Transform& v, bool snap) {
    const engine::Quat yaw = heading(v);
    const engine::Vec3 wanted = v.position() + yaw * chaseOffset;
    engine::Vec3 at = wanted;
    if (!snap) {
        // Closes the same share of the gap every second, whatever the frame rate.
        const float share = 1 - std::exp(-chaseSmoothing * engine::Time::deltaTime());
        at = glm::mix(transform().position(), wanted, share);
    }
    transform().setPosition(at);
    transform().lookAt(v.position() + yaw * chaseLookAt);
}

void VehicleCamera::lateUpdate() {
    engine::Object* vehicle = target.get();
    if (!vehicle) {
        m_followed = nullptr;
        return;
    }
    const bool fresh = vehicle != m_followed || viewIndex != m_lastView;
    m_followed = vehicle;
    m_lastView = viewIndex;
    engine::Transform& v = vehicle->transform();
    if (viewIndex == kFirstPersonView)
        transform().setPositionAndRotation(v.transformPoint(firstPersonOffset), v.rotation());
    else
        chase(v, fresh);
}

} // namespace vehicle
