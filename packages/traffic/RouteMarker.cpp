/*
 * Builds particle plumes at even steps along the lanes. Each marker is a tagged object with its
 * own emitter and renderer, while one material serves them all.
 */
#include <engine/render/Material.h>
#include <engine/render/ParticleEmitter.h>
#include <packages/traffic/RouteMarker.h>

namespace traffic {

namespace {
// Over the road, clear of the tarmac's own shading.
constexpr float kHover = 0.3f;
} // namespace

engine::Object& buildRouteMarker(engine::Scene& scene, std::string name,
                                 const engine::Vec3& position) {
    engine::Object& marker = scene.createObject(std::move(name));
    marker.setTag(std::string(kRouteMarkerTag));
    marker.transform().setPosition(position);
    // A slow, thin plume: a few particles a second cost next to nothing in a level.
    auto& emitter = marker.addComponent<engine::ParticleEmitter>();
    emitter.rate = 4;
    emitter.lifetime = 1.5f;
    emitter.speed = 0.8f;
    emitter.spread = 0.15f;
    emitter.size = 0.35f;
    emitter.color = {0.45f, 0.8f, 1.0f, 0.7f};
    // At 4 a second, each living 1.5 seconds, about 6 particles are alive at once, half this cap.
    emitter.maxParticles = 12;
    // Created on the first call only, then handed to each marker's renderer.
    static const engine::MaterialPtr glow = [] {
        auto m = std::make_shared<engine::Material>("UnlitAlpha");
        m->name = "routeMarkerGlow";
        m->renderQueue = engine::Material::kTransparentQueue;
        m->blend = true;
        m->depthWrite = false;
        return m;
    }();
    marker.addComponent<engine::ParticleRenderer>().setMaterial(glow);
    return marker;
}

std::vector<engine::Object*> buildRouteMarkers(engine::Scene& scene, const RoadNetwork& roads,
                                               float spacing) {
    std::vector<engine::Object*> markers;
    // A step of zero or less would never carry the loop below past the lane's end.
    if (spacing <= 0) return markers;
    for (int lane = 0; lane < static_cast<int>(roads.lanes.size()); ++lane)
        for (float at = spacing / 2; at < roads.length(lane); at += spacing)
            markers.push_back(&buildRouteMarker(
                scene, std::string(kRouteMarkerTag) + "_" + std::to_string(markers.size() + 1),
                roads.pointAt(lane, at) + engine::Vec3(0, kHover, 0)));
    return markers;
}

} // namespace traffic
