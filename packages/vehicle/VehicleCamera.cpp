#include <engine/physics/Rigidbody.h>
#include <packages/vehicle/ControlLayout.h>
#include <packages/vehicle/VehicleCamera.h>

#include <cmath>

namespace vehicle {

namespace {
// The vehicle's heading on the ground, without its pitch and roll, so the chase view does not
// rock with the body on its springs.
engine::Quat heading(const engine::Quat& rotation) {
    engine::Vec3 f = rotation * engine::Vec3(0, 0, 1);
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

void VehicleCamera::chase(const engine::Vec3& position, const engine::Quat& rotation, bool snap) {
    const engine::Quat yaw = heading(rotation);
    const engine::Vec3 wanted = position + yaw * chaseOffset;
    engine::Vec3 at = wanted;
    if (!snap) {
        // Closes the same share of the gap every second, whatever the frame rate.
        const float share = 1 - std::exp(-chaseSmoothing * engine::Time::deltaTime());
        at = glm::mix(transform().position(), wanted, share);
    }
    transform().setPosition(at);
    transform().lookAt(position + yaw * chaseLookAt);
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
    // The view follows the vehicle as it is drawn this frame (between two physics steps), so
    // it does not judder against it.
    const engine::Transform& v = vehicle->transform();
    engine::Vec3 position = v.position();
    engine::Quat rotation = v.rotation();
    if (auto* body = vehicle->getComponent<engine::Rigidbody>())
        body->drawnPose(position, rotation);
    if (viewIndex == kFirstPersonView) {
        const engine::Vec3 eyes = v.transformPoint(firstPersonOffset) - v.position();
        transform().setPositionAndRotation(position + rotation * glm::inverse(v.rotation()) * eyes,
                                           rotation);
    } else
        chase(position, rotation, fresh);
}

} // namespace vehicle
