#include <packages/vehicle/ControlLayout.h>
#include <packages/vehicle/VehicleCamera.h>

namespace vehicle {

void VehicleCamera::awake() {
    if (viewModeKey.empty()) return;
    if (engine::Prefs::getInt(viewModeKey, kDefaultLayout) == kSteeringWheelLayout)
        viewIndex = kFirstPersonView;
}

void VehicleCamera::lateUpdate() {
    engine::Object* vehicle = target.get();
    if (!vehicle) return;
    engine::Transform& v = vehicle->transform();
    if (viewIndex == kFirstPersonView) {
        transform().setPositionAndRotation(v.transformPoint(firstPersonOffset), v.rotation());
    } else {
        transform().setPosition(v.transformPoint(chaseOffset));
        transform().lookAt(v.position() + engine::math::kUp * 1.5f);
    }
}

} // namespace vehicle
