#include <content/assets/Landscape.h>
#include <content/assets/StreetProps.h>
#include <content/places/Palette.h>
#include <content/places/PlaceKit.h>
#include <engine/physics/Physics.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <game/bus/BusFalldown.h>
#include <game/stage/EnvironmentControl.h>

#include <algorithm>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// The fall zone begins this far below the lowest road: past the land's banks, so only a bus
// that has left the land reaches it.
constexpr float kFallBelow = 3.0f;
constexpr float kFallDepth = 60.0f;

struct Extent {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

Extent extentOf(const RoadPlan& plan) {
    Extent e;
    for (int r = 0; r < plan.roadCount(); ++r) {
        const float land = plan.layout().roads[static_cast<size_t>(r)].land;
        for (const Vec3& p : plan.line(r).points()) {
            e.min = glm::min(e.min, p - Vec3(land, 0, land));
            e.max = glm::max(e.max, p + Vec3(land, 0, land));
        }
    }
    return e;
}

} // namespace

void buildSurroundings(engine::Scene& scene, const RoadPlan& plan) {
    const Palette& look = paletteOf(plan.layout().place);
    const Extent e = extentOf(plan);
    const Vec3 centre = e.centre();
    const float span = std::max(e.size().x, e.size().z);
    const float low = plan.lowest();
    const auto seed = static_cast<unsigned>(plan.layout().sceneNumber);

    Object& sun = scene.createObject("sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.addComponent<engine::Light>();

    // The looks round the level, none of them solid: roads, stops and props stand on the land
    // of the roads, so hiding any of these changes nothing a driver meets.
    Object& mountains = scene.createObject("mountains");
    mountains.transform().setPosition(Vec3(centre.x, low, centre.z));
    assets::showMesh(
        mountains,
        assets::mountainRing(span * 0.5f + 700, span * 0.5f + 1100, look.rock, look.snow, seed),
        assets::landscapeMaterial());

    Object& terrain = scene.createObject("terrainObject");
    terrain.transform().setPosition(Vec3(centre.x, low - 5.5f, centre.z));
    assets::showMesh(terrain, assets::rollingTerrain(span + 1400, 4.5f, look.terrain, seed),
                     assets::landscapeMaterial());

    Object& water = scene.createObject("waterObject");
    water.transform().setPosition(Vec3(centre.x, low - 4.6f, centre.z));
    assets::showMesh(water, assets::waterSurface(span + 3000), assets::waterMaterial(look.water));

    auto& scenery =
        scene.createObject("EnvironmentControl").addComponent<game::EnvironmentControl>();
    scenery.mountains = &mountains;
    scenery.terrainObject = &terrain;
    scenery.waterObject = &water;

    // The fall zone: a trigger under everything, wider than the level by far.
    Object& fall = scene.createObject("BusFalldown_1");
    fall.transform().setPosition(Vec3(centre.x, low - kFallBelow - kFallDepth / 2, centre.z));
    auto& zone = fall.addComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = Vec3(e.size().x + 600, kFallDepth, e.size().z + 600);
    fall.addComponent<game::BusFalldown>();

    // And below it a floor, so nothing falls for ever.
    Object& floor = scene.createObject("fallFloor");
    floor.transform().setPosition(Vec3(centre.x, low - kFallBelow - kFallDepth - 1, centre.z));
    floor.addComponent<engine::BoxCollider>().size = Vec3(e.size().x + 600, 2, e.size().z + 600);
}

} // namespace content::places
