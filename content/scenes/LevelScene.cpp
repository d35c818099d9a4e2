#include <content/assets/Sounds.h>
#include <content/car/CarRig.h>
#include <content/car/DrivingRig.h>
#include <content/places/PlaceKit.h>
#include <content/places/RoadHazards.h>
#include <content/places/Stops.h>
#include <content/scenes/BusTemplate.h>
#include <content/scenes/LevelHud.h>
#include <content/scenes/LevelScene.h>
#include <engine/audio/AudioSource.h>
#include <engine/render/Camera.h>
#include <game/ads/AdsController.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/ObjectNames.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>
#include <packages/traffic/TrafficSpawner.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

// The bus is set down just above the road, so it settles onto its springs at once.
constexpr float kSpawnHeight = 0.05f;

vehicle::VehicleCamera& buildCamera(engine::Scene& scene, const places::RoadPlan& plan) {
    Object& o = scene.createObject("MainCamera");
    o.setTag(std::string(game::tags::kMainCamera));
    // Behind the start until there is a bus to follow.
    const Vec3 at = plan.spawnPoint();
    o.transform().setPosition(at - plan.spawnDirection() * 12.0f + Vec3(0, 5, 0));
    o.transform().lookAt(at);
    o.addComponent<engine::Camera>();
    auto& camera = o.addComponent<vehicle::VehicleCamera>();
    camera.viewModeKey = std::string(game::keys::kCheck);
    return camera;
}

// Returns the spawn point.
Object& buildSpawner(engine::Scene& scene, const places::RoadPlan& plan,
                     vehicle::VehicleCamera& camera) {
    Object& point = scene.createObject("spawnPoint");
    point.transform().setPosition(plan.spawnPoint() + Vec3(0, kSpawnHeight, 0));
    point.transform().setEulerAngles(Vec3(0, places::yawOf(plan.spawnDirection()), 0));

    Object& o = scene.createObject("VehicleSpawner");
    auto& spawner = o.addComponent<vehicle::VehicleSpawner>();
    spawner.vehicleTemplate = &busTemplate(scene);
    spawner.spawnPoint = &point;
    spawner.vehicleCamera = &camera;
    return point;
}

} // namespace

void buildLevelScene(engine::Scene& scene, const LevelLayout& layout) {
    // First in the scene, so the level is frozen and its targets set before anything else wakes.
    auto& manager = scene.createObject("GamemangerScript").addComponent<game::GamemangerScript>();

    // Before the stops, which find it as they are made.
    Object& audio = scene.createObject(std::string(game::names::kPickpointAudio));
    audio.addComponent<engine::AudioSource>().clip = assets::pickUpChime();

    const places::RoadPlan plan(layout);
    places::buildSurroundings(scene, plan);
    auto& traffic = places::buildStreets(scene, plan);
    places::buildFinishGate(scene, plan);
    places::buildScenery(scene, plan);
    places::buildStops(scene, plan);
    places::buildRoadHazards(scene, plan);
    places::buildTraps(scene, plan);
    // The way in chose the rig; only that one is built (DrivingRig.h).
    if (drivingRig() == DrivingRig::Car) {
        traffic.keepClearOf =
            &buildCarRig(scene, manager, plan.spawnPoint(), places::yawOf(plan.spawnDirection()));
    } else {
        auto& camera = buildCamera(scene, plan);
        traffic.keepClearOf = &buildSpawner(scene, plan, camera);
    }

    Object& ads = scene.createObject("AdsController");
    ads.setTag(std::string(game::tags::kAdManager));
    ads.addComponent<game::AdsController>();

    buildLevelHud(scene, manager);
}

} // namespace content
