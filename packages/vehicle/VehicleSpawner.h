#pragma once
// Puts the player's vehicle into the scene: a fresh copy of an inactive template at the spawn
// point, replacing the one spawned before, handed to the vehicle camera to follow.

#include <engine/core/Core.h>
#include <packages/vehicle/VehicleCamera.h>

namespace vehicle {

class VehicleSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::Object> vehicleTemplate; // kept inactive so nothing finds it
    engine::Ref<engine::Object> spawnPoint;      // none: the spawner's own place
    engine::Ref<VehicleCamera> vehicleCamera;    // none: the scene's vehicle camera
    engine::Ref<engine::Object> spawnedVehicle;  // the current vehicle (set by spawn)

    // The new vehicle, or null without a template.
    engine::Object* spawn();

    void reflect(engine::FieldVisitor& v) override {
        v("vehicleTemplate", vehicleTemplate);
        v("spawnPoint", spawnPoint);
        v("vehicleCamera", vehicleCamera);
        v("spawnedVehicle", spawnedVehicle);
    }
};

} // namespace vehicle
