#include <content/assets/Meshes.h>
#include <content/assets/Passenger.h>
#include <content/assets/StreetProps.h>
#include <content/places/PlaceKit.h>
#include <content/places/Ribbons.h>
#include <content/places/Stops.h>
#include <engine/physics/Physics.h>
#include <engine/render/MeshRenderer.h>
#include <game/bus/CivilionDes.h>
#include <game/bus/MOveCivi.h>
#include <game/bus/PickPoint.h>
#include <game/data/Tags.h>

#include <map>
#include <string>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// Where a passenger waits: on the kerbstones, just clear of a bus standing at the kerb, a metre
// either side of the middle of the zone.
constexpr float kPassengerFromKerb = 0.55f;
constexpr float kPassengerSpacing = 1.0f;
// The boarding trigger: a ball at chest height, clear of the pavement below it, the kerb, the
// other passenger and the zone, and of a bus whose side runs along the kerb.
constexpr float kBoardingRadius = 0.32f;
constexpr float kBoardingHeight = 1.2f;

Object& passenger(engine::Scene& scene, int number, const Vec3& at, float yaw) {
    Object& civ = scene.createObject("civ_" + std::to_string(number));
    civ.transform().setPosition(at);
    civ.transform().setEulerAngles(Vec3(0, yaw, 0));
    assets::buildPassengerBody(scene, civ, assets::passengerLook(number));
    assets::addPassengerAnimation(civ);
    civ.addComponent<game::MOveCivi>();
    auto& trigger = civ.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = kBoardingRadius;
    trigger.center = Vec3(0, kBoardingHeight, 0);
    civ.addComponent<game::CivilionDes>();
    return civ;
}

} // namespace

void buildStops(engine::Scene& scene, const RoadPlan& plan) {
    const LevelLayout& layout = plan.layout();
    std::map<int, int> perLevel;
    int passengers = 0, shelters = 0;
    for (const Stop& s : layout.stops) {
        const Road& road = layout.roads[static_cast<size_t>(s.road)];
        const CentreLine& line = plan.line(s.road);
        const float at = plan.distanceAlong(s.road, s.at);
        const Vec3 centre = plan.lanePoint(s.road, at, s.side);
        const Vec3 ahead = line.directionAt(at);
        const Vec3 out = line.rightAt(at) * static_cast<float>(s.side); // towards its kerb
        const float yaw = yawOf(ahead);

        const std::string tag(game::tags::pickPointTag(s.level));
        Object& stop = scene.createObject(tag + "_" + std::to_string(++perLevel[s.level]));
        stop.setTag(tag);
        stop.transform().setPosition(centre);
        stop.transform().setEulerAngles(Vec3(0, yaw, 0));
        auto& zone = stop.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = kStopZone;
        zone.center = Vec3(0, kStopZone.y / 2 - 0.1f, 0);
        Object& paint = scene.createObject("zone", &stop);
        paint.transform().setLocalPosition(Vec3(0, 0.02f, 0));
        paint.addComponent<engine::MeshFilter>().mesh =
            assets::plane(road.width / 2 - 0.4f, kStopZone.z, "stopZone");
        paint.addComponent<engine::MeshRenderer>().setMaterial(assets::stopZoneMaterial());

        // The shelter behind the passengers, its sign at the kerb.
        const float kerb = road.width / 4; // from the lane's centre to its kerb
        Object& shelter = scene.createObject("busStop_" + std::to_string(++shelters));
        shelter.transform().setPosition(centre + out * (kerb + 1.6f) - ahead * 4.5f +
                                        Vec3(0, kKerbHeight, 0));
        shelter.transform().setEulerAngles(Vec3(0, yawOf(-out) - 90, 0));
        assets::showProp(shelter, assets::busStopMesh());

        auto& pick = stop.addComponent<game::PickPoint>();
        const Vec3 kerbside = centre + out * (kerb + kPassengerFromKerb) + Vec3(0, kKerbHeight, 0);
        for (float along : {kPassengerSpacing, -kPassengerSpacing})
            pick.civ.emplace_back(
                &passenger(scene, ++passengers, kerbside + ahead * along, yawOf(-out)));
    }
}

} // namespace content::places
