#include <content/assets/KeptLast.h>
#include <content/assets/StreetProps.h>
#include <content/assets/Surfaces.h>
#include <content/places/Lanes.h>
#include <content/places/Palette.h>
#include <content/places/PlaceKit.h>
#include <content/places/Ribbons.h>
#include <engine/physics/Physics.h>
#include <engine/render/MeshRenderer.h>
#include <game/bus/ByeByePDs.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/RouteMarker.h>
#include <packages/traffic/TrafficSpawner.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// How far the land falls away at its edges: a bank the bus cannot climb back up.
constexpr float kBank = 4.0f;

void solid(Object& o, engine::MeshPtr mesh) {
    o.addComponent<engine::MeshCollider>().sharedMesh = std::move(mesh);
}

engine::MaterialPtr vertexColoured(std::string name) {
    auto m = std::make_shared<engine::Material>("Lit", engine::Vec4(1));
    m->name = std::move(name);
    m->doubleSided = true;
    return m;
}

// The stretches of a road side where the kerb breaks for a road joining from that side.
std::vector<Stretch> junctionGaps(const RoadPlan& plan, int road, int side) {
    std::vector<Stretch> gaps;
    for (const Junction& j : plan.junctions()) {
        if (j.main != road || j.sideOfMain != side) continue;
        const float half = plan.layout().roads[static_cast<size_t>(j.side)].width / 2 + 0.5f;
        gaps.push_back({j.at - half, j.at + half});
    }
    return gaps;
}

// The kerb's collider also breaks where a prop's zone would have it within the clearance.
std::vector<Stretch> propGaps(const RoadPlan& plan, int road, int side) {
    const Road& r = plan.layout().roads[static_cast<size_t>(road)];
    const CentreLine& line = plan.line(road);
    std::vector<Stretch> gaps;
    for (const Vec3& c : propCentres(plan)) {
        float away = 0;
        const float at = line.nearestDistance(c, &away);
        const float across = glm::dot(c - line.pointAt(at), line.rightAt(at));
        // How far it is across from the kerb and pavement, a band from the asphalt's edge out.
        const float band = static_cast<float>(side) * (r.width + r.pavement) / 2;
        const float toKerb = std::max(0.0f, std::abs(across - band) - r.pavement / 2);
        const float reach = kClearance + 0.5f;
        if (toKerb >= reach) continue;
        const float half = std::sqrt(reach * reach - toKerb * toKerb);
        gaps.push_back({at - half, at + half});
    }
    return gaps;
}

// The meshes of one road's street: each is both looks and collider, but for the kerb, whose
// collider also breaks where a prop stands near it.
struct StreetMeshes {
    engine::MeshPtr asphalt, land;
    engine::MeshPtr kerbLooks[2], kerbSolids[2]; // left, right
};

std::vector<StreetMeshes> makeStreetMeshes(const RoadPlan& plan) {
    const LevelLayout& layout = plan.layout();
    const Palette& look = paletteOf(layout.place);
    std::vector<StreetMeshes> roads;
    for (int r = 0; r < plan.roadCount(); ++r) {
        const Road& road = layout.roads[static_cast<size_t>(r)];
        const CentreLine& line = plan.line(r);
        StreetMeshes m;
        m.asphalt = asphaltRibbon(line, {plan.asphaltFrom(r), plan.asphaltTo(r)}, road.width);
        for (int side : {-1, 1}) {
            const size_t k = side < 0 ? 0 : 1;
            const Stretch whole{plan.kerbFrom(r), plan.kerbTo(r)};
            auto gaps = junctionGaps(plan, r, side);
            m.kerbLooks[k] = kerbRibbon(line, without(whole, gaps), road.width / 2, road.pavement,
                                        side, look.paving, look.kerb);
            const auto more = propGaps(plan, r, side);
            gaps.insert(gaps.end(), more.begin(), more.end());
            m.kerbSolids[k] = kerbRibbon(line, without(whole, gaps), road.width / 2, road.pavement,
                                         side, look.paving, look.kerb);
        }
        // A road joining another begins its land at the other's pavement: the other road's own
        // land lies round the junction, at the other road's height.
        m.land = landRibbon(line, {plan.kerbFrom(r), plan.kerbTo(r)},
                            road.width / 2 + road.pavement, road.land, kBank);
        roads.push_back(std::move(m));
    }
    return roads;
}

// The street meshes of the last layout built, kept for the next build of the same layout, as
// its scenery is (see KeptLast.h): they follow from the layout alone; the objects and their
// colliders are made anew each time.
const std::vector<StreetMeshes>& streetMeshes(const RoadPlan& plan) {
    static assets::KeptLast<LevelLayout, std::vector<StreetMeshes>> kept;
    return kept.get(plan.layout(), [&] { return makeStreetMeshes(plan); });
}

} // namespace

traffic::TrafficSpawner& buildStreets(engine::Scene& scene, const RoadPlan& plan) {
    const LevelLayout& layout = plan.layout();
    const Palette& look = paletteOf(layout.place);
    const auto grass = assets::grassSurface(look.land);
    const auto paving = vertexColoured("pavement");
    const std::vector<StreetMeshes>& meshes = streetMeshes(plan);
    for (int r = 0; r < plan.roadCount(); ++r) {
        const Road& road = layout.roads[static_cast<size_t>(r)];
        const StreetMeshes& m = meshes[static_cast<size_t>(r)];
        const std::string n = std::to_string(r + 1);

        Object& asphalt = scene.createObject("road_" + n);
        assets::showMesh(asphalt, m.asphalt, assets::roadSurface(road.width));
        solid(asphalt, m.asphalt);

        for (int side : {-1, 1}) {
            const size_t k = side < 0 ? 0 : 1;
            Object& kerb = scene.createObject("kerb_" + n + (side < 0 ? "_left" : "_right"));
            assets::showMesh(kerb, m.kerbLooks[k], paving);
            solid(kerb, m.kerbSolids[k]);
        }

        Object& land = scene.createObject("land_" + n);
        assets::showMesh(land, m.land, grass);
        solid(land, m.land);
    }

    Object& network = scene.createObject("RoadNetwork");
    auto& roads = network.addComponent<traffic::RoadNetwork>();
    buildLanes(scene, plan, roads);
    auto& cars = network.addComponent<traffic::TrafficSpawner>();
    cars.count = layout.trafficVehicles;
    cars.seed = layout.sceneNumber;
    // No car starts near the bus (the scene names the spawn point), nor anywhere on the first
    // lesson's straight.
    cars.keepClearRadius = std::max(40.0f, layout.trafficFreeLeadIn + layout.spawnAt);
    // Markers along the traffic's routes for whoever lays out the lanes; the level hides them.
    int marker = 0;
    for (size_t i = 0; i < roads.lanes.size(); i += 6)
        traffic::buildRouteMarker(
            scene, "PD_" + std::to_string(++marker),
            roads.pointAt(static_cast<int>(i), roads.length(static_cast<int>(i)) / 2));
    scene.createObject("ByeByePDs").addComponent<game::ByeByePDs>();
    return cars;
}

} // namespace content::places
