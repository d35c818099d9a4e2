#include <content/assets/TrapProps.h>
#include <content/places/RoadHazards.h>
#include <engine/physics/Physics.h>
#include <game/data/Tags.h>
#include <game/stage/DT_06.h>
#include <game/stage/LoopingTraps.h>

#include <string>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// Traps stand on the land well back from the pavement, swinging along the road rather than
// across it, so they are a sight and a danger only to a bus that leaves the road.
constexpr float kBehindPavement = 9.0f;

void buildOne(engine::Scene& scene, Object& o, int kind) {
    switch (kind) {
    case 1:
        assets::buildSwingingLog(scene, o);
        o.addComponent<game::DT_01>();
        break;
    case 2:
        assets::buildStakeRows(scene, o);
        o.addComponent<game::DT_02>();
        break;
    case 3:
        assets::buildRollingTrunk(scene, o);
        o.addComponent<game::DT_03>();
        break;
    case 4:
        assets::buildSpinningBlade(scene, o);
        o.addComponent<game::DT_04>();
        break;
    case 5:
        assets::buildPendulumBlade(scene, o);
        o.addComponent<game::DT_05>();
        break;
    default: {
        // The spike trap: a bed of spikes and, in front of it, the zone that springs them.
        Object& bed = scene.createObject("spikes", &o);
        bed.setTag(std::string(game::tags::kSpikes));
        assets::buildSpikeBed(scene, bed);
        auto& zone = o.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = Vec3(4, 3, 4);
        zone.center = Vec3(0, 1.5f, 0);
        o.addComponent<game::DT_06>();
        break;
    }
    }
}

} // namespace

Vec3 trapPlace(const RoadPlan& plan, const Trap& t) {
    const Road& road = plan.layout().roads[static_cast<size_t>(t.road)];
    const float across = road.width / 2 + road.pavement + kBehindPavement;
    return plan.line(t.road).offsetAt(plan.distanceAlong(t.road, t.at),
                                      static_cast<float>(t.side) * across);
}

void buildTraps(engine::Scene& scene, const RoadPlan& plan) {
    int n[7] = {};
    for (const Trap& t : plan.layout().traps) {
        const float at = plan.distanceAlong(t.road, t.at);
        const CentreLine& line = plan.line(t.road);
        const int kind = t.kind < 1 || t.kind > 6 ? 6 : t.kind;
        Object& o =
            scene.createObject("DT_0" + std::to_string(kind) + "_" + std::to_string(++n[kind]));
        o.transform().setPosition(trapPlace(plan, t));
        // The props reach along their x axis: turned to run beside the road.
        o.transform().setEulerAngles(Vec3(0, yawOf(line.directionAt(at)) - 90, 0));
        buildOne(scene, o, kind);
    }
}

} // namespace content::places
