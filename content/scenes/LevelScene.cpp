#include <content/assets/Materials.h>
#include <content/assets/Meshes.h>
#include <content/assets/Sounds.h>
#include <content/assets/Surfaces.h>
#include <content/car/CarRig.h>
#include <content/car/DrivingRig.h>
#include <content/scenes/BusTemplate.h>
#include <content/scenes/LevelHud.h>
#include <content/scenes/LevelScene.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <game/ads/AdsController.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/ObjectNames.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

void addShape(Object& o, engine::MeshPtr mesh, engine::MaterialPtr material) {
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>().setMaterial(std::move(material));
}

// A solid slab whose top is the object's plane, so wheels and bodies stand on what is drawn.
void addSlab(Object& o, float width, float length) {
    constexpr float kThickness = 1;
    auto& slab = o.addComponent<engine::BoxCollider>();
    slab.size = Vec3(width, kThickness, length);
    slab.center = Vec3(0, -kThickness / 2, 0);
}

void buildGround(engine::Scene& scene, const LevelLayout& layout) {
    Object& sun = scene.createObject("sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.addComponent<engine::Light>();

    Object& ground = scene.createObject("ground");
    addShape(ground, assets::plane(layout.groundSize, layout.groundSize, "ground"),
             assets::grassSurface(layout.groundColour));
    addSlab(ground, layout.groundSize, layout.groundSize);

    int n = 0;
    for (const RoadPiece& piece : layout.roads) {
        Object& road = scene.createObject("road_" + std::to_string(++n));
        road.transform().setPosition(piece.centre);
        road.transform().setEulerAngles(Vec3(0, piece.yaw, 0));
        addShape(road, assets::plane(piece.size.x, piece.size.y, "road"),
                 assets::roadSurface(piece.size.x));
        addSlab(road, piece.size.x, piece.size.y);
    }
}

vehicle::VehicleCamera& buildCamera(engine::Scene& scene, const LevelLayout& layout) {
    Object& o = scene.createObject("MainCamera");
    o.setTag(std::string(game::tags::kMainCamera));
    // Behind the start until there is a bus to follow.
    o.transform().setPosition(layout.spawnPosition + Vec3(0, 5, -12));
    o.transform().lookAt(layout.spawnPosition);
    o.addComponent<engine::Camera>();
    auto& camera = o.addComponent<vehicle::VehicleCamera>();
    camera.viewModeKey = std::string(game::keys::kCheck);
    return camera;
}

void buildSpawner(engine::Scene& scene, const LevelLayout& layout, vehicle::VehicleCamera& camera) {
    Object& point = scene.createObject("spawnPoint");
    point.transform().setPosition(layout.spawnPosition);
    point.transform().setEulerAngles(Vec3(0, layout.spawnYaw, 0));

    Object& o = scene.createObject("VehicleSpawner");
    auto& spawner = o.addComponent<vehicle::VehicleSpawner>();
    spawner.vehicleTemplate = &busTemplate(scene);
    spawner.spawnPoint = &point;
    spawner.vehicleCamera = &camera;
}

} // namespace

void buildLevelScene(engine::Scene& scene, const LevelLayout& layout) {
    // First in the scene, so the level is frozen and its targets set before anything else wakes.
    auto& manager = scene.createObject("GamemangerScript").addComponent<game::GamemangerScript>();

    buildGround(scene, layout);
    // The way in chose the rig; only that one is built (DrivingRig.h).
    if (drivingRig() == DrivingRig::Car) {
        buildCarRig(scene, manager, layout.spawnPosition, layout.spawnYaw);
    } else {
        auto& camera = buildCamera(scene, layout);
        buildSpawner(scene, layout, camera);
    }

    Object& audio = scene.createObject(std::string(game::names::kPickpointAudio));
    audio.addComponent<engine::AudioSource>().clip = assets::pickUpChime();

    Object& ads = scene.createObject("AdsController");
    ads.setTag(std::string(game::tags::kAdManager));
    ads.addComponent<game::AdsController>();

    buildLevelHud(scene, manager);
}

} // namespace content
