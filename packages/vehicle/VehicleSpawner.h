#pragma once
// Puts the player's vehicle into the scene: a fresh copy of an inactive template at the spawn
// point, replacing the one spawned before, handed to the vehicle camera to follow.
//
// Until the first spawn, a copy of the template's looks alone (its meshes, under its own name,
// without tags, bodies, colliders or behaviours) stands at the spawn point for the camera, so
// the player sees the vehicle as it will drive before it is spawned.

#include <engine/core/Core.h>
#include <packages/vehicle/VehicleCamera.h>

namespace vehicle {

class VehicleSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::Object> vehicleTemplate; // kept inactive so nothing finds it
    engine::Ref<engine::Object> spawnPoint;      // none: the spawner's own place
    engine::Ref<VehicleCamera> vehicleCamera;    // none: the scene's vehicle camera
    engine::Ref<engine::Object> spawnedVehicle;  // the current vehicle (set by spawn)
    bool showPreview = true;                     // the looks-only copy before the first spawn

    void start() override;
    // The new vehicle, or null without a template.
    engine::Object* spawn();
    // The looks-only copy standing in until the first spawn; null once spawned or without one.
    engine::Object* preview() const { return m_preview.get(); }

    void reflect(engine::FieldVisitor& v) override {
        v("vehicleTemplate", vehicleTemplate);
        v("spawnPoint", spawnPoint);
        v("vehicleCamera", vehicleCamera);
        v("spawnedVehicle", spawnedVehicle);
        v("showPreview", showPreview);
    }

private:
    VehicleCamera* camera() const;
    engine::Ref<engine::Object> m_preview;
};

} // namespace vehicle
