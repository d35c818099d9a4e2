#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

namespace vehicle {

engine::Object* VehicleSpawner::spawn() {
    engine::Object* original = vehicleTemplate.get();
    if (!original) {
        engine::Debug::logError("VehicleSpawner: no vehicle template to spawn from");
        return nullptr;
    }
    if (engine::Object* old = spawnedVehicle.get()) {
        // Out of every lookup at once; it goes away at the end of the frame.
        old->setActive(false);
        engine::destroy(*old);
    }
    const engine::Transform& at = spawnPoint ? spawnPoint->transform() : transform();
    engine::Object& fresh = engine::instantiate(*original, at.position(), at.rotation());
    fresh.setActive(true);
    spawnedVehicle = &fresh;

    VehicleCamera* camera =
        vehicleCamera ? vehicleCamera.get() : engine::findObjectOfType<VehicleCamera>();
    if (camera) camera->target = &fresh;
    return &fresh;
}

} // namespace vehicle
