#include <packages/traffic/TrafficCar.h>
#include <packages/traffic/TrafficSpawner.h>
#include <packages/traffic/detail/Draws.h>
#include <packages/traffic/detail/LaneTrack.h>

#include <string>

namespace traffic {

using engine::Vec3;

namespace {

// How far a car moves on along its lanes, at a time, to find room.
constexpr float kShiftStep = 2;
// Lanes through a junction are shorter than this; longer ones are roads, whatever they join.
constexpr float kJunctionLane = 30;

} // namespace

void TrafficSpawner::start() {
    RoadNetwork* roads = network.get();
    if (!roads) roads = gameObject().getComponent<RoadNetwork>();
    if (!roads) roads = engine::findObjectOfType<RoadNetwork>();
    if (!roads || count <= 0) return;
    network = roads;

    // Cars start on the roads between junctions, not inside one: a short lane that crosses
    // another, or that a fork leads into, or that leads into a merge, gets none (unless no lane
    // is left).
    detail::LaneTrack track;
    track.build(*roads);
    std::vector<bool> inJunction(static_cast<size_t>(track.count()), false);
    for (int lane = 0; lane < track.count(); ++lane) {
        const detail::TrackLane& l = track.lane(lane);
        if (!l.crossings.empty()) inJunction[static_cast<size_t>(lane)] = true;
        for (int next : l.next)
            if (l.next.size() > 1) inJunction[static_cast<size_t>(next)] = true;
        for (int next : l.next)
            if (track.lane(next).merge) inJunction[static_cast<size_t>(lane)] = true;
    }
    float total = 0;
    std::vector<float> lengths;
    for (int lane = 0; lane < track.count(); ++lane) {
        const float length = track.lane(lane).length;
        const bool skip = inJunction[static_cast<size_t>(lane)] && length < kJunctionLane;
        lengths.push_back(skip ? 0 : length);
        total += lengths.back();
    }
    if (total <= 0) {
        lengths.clear();
        for (int lane = 0; lane < track.count(); ++lane) {
            lengths.push_back(track.lane(lane).length);
            total += lengths.back();
        }
    }
    if (total <= 0) return;

    const float share = total / static_cast<float>(count);
    const Vec3 clearCentre = keepClearOf ? keepClearOf->transform().position() : Vec3(0);
    std::vector<Vec3> taken;
    for (int i = 0; i < count; ++i) {
        // Look for room from the middle of the car's share of the lanes on to its end.
        for (float along = (static_cast<float>(i) + 0.5f) * share;
             along < (static_cast<float>(i) + 1) * share; along += kShiftStep) {
            int lane = 0;
            float at = along;
            while (lane + 1 < static_cast<int>(lengths.size()) &&
                   (at > lengths[static_cast<size_t>(lane)] ||
                    lengths[static_cast<size_t>(lane)] <= 0)) {
                at -= lengths[static_cast<size_t>(lane)];
                ++lane;
            }
            const Vec3 p = roads->pointAt(lane, at);
            if (keepClearOf && glm::distance(p, clearCentre) < keepClearRadius) continue;
            const float room = 4.4f + minimumGap; // a car's length and the gap
            bool free = true;
            for (const Vec3& q : taken)
                free = free && glm::distance(p, q) >= room;
            if (!free) continue;
            taken.push_back(p);
            TrafficVehicle& car =
                makeCar(i, p, engine::math::lookRotation(roads->directionAt(lane, at)));
            car.network = roads;
            car.lane = lane;
            car.distance = at;
            car.seed = seed + i;
            spawned.emplace_back(&car);
            break;
        }
    }
    if (static_cast<int>(spawned.size()) < count)
        engine::Debug::logf("TrafficSpawner: room on the lanes for {} of {} cars", spawned.size(),
                            count);
}

TrafficVehicle& TrafficSpawner::makeCar(int index, const Vec3& at, const engine::Quat& rotation) {
    const std::string name = "TrafficVehicle_" + std::to_string(index + 1);
    if (engine::Object* original = carTemplate.get()) {
        engine::Object& copy = engine::instantiate(*original, at, rotation);
        copy.setName(name);
        copy.setActive(true);
        if (auto* car = copy.getComponent<TrafficVehicle>()) return *car;
        return copy.addComponent<TrafficVehicle>();
    }
    std::uint32_t draws = detail::seedDraws(seed + index);
    TrafficVehicle& car =
        buildTrafficCar(gameObject().scene(), name, static_cast<int>(detail::draw(draws) % 1024));
    car.transform().setPositionAndRotation(at, rotation);
    return car;
}

void TrafficSpawner::reflect(engine::FieldVisitor& v) {
    v("network", network);
    v("count", count);
    v("seed", seed);
    v("carTemplate", carTemplate);
    v("keepClearOf", keepClearOf);
    v("keepClearRadius", keepClearRadius);
    v("minimumGap", minimumGap);
    v("spawned", spawned);
}

} // namespace traffic
