#pragma once
// Puts a level's road traffic on its network when the level starts: `count` cars spread
// evenly along the network's lanes (but for the short lanes through junctions), each a
// copy of `carTemplate` or, without one, a plain car that the package builds (TrafficCar.h) in one
// of its paints. Car i draws its lanes with `seed` + i, so the traffic runs the same way in every
// run of the level. A scene adds it next to the RoadNetwork:
//
//     auto& roads = level.addComponent<traffic::RoadNetwork>();
//     ... lanes ...
//     auto& traffic = level.addComponent<traffic::TrafficSpawner>();
//     traffic.count = 12;
//     traffic.keepClearOf = &busSpawnPoint; // no car starts within keepClearRadius of it
//
// Where the even spread would put a car too close to another or inside the clear zone, it
// moves the car on along its lanes; a car that finds no room in its share is left out.

#include <engine/core/Core.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficVehicle.h>

#include <vector>

namespace traffic {

class TrafficSpawner : public engine::Behaviour {
public:
    engine::Ref<RoadNetwork> network; // none: the one on this object, else the scene's
    int count = 10;
    int seed = 1;
    engine::Ref<engine::Object> carTemplate; // inactive; none: the package's own cars
    engine::Ref<engine::Object> keepClearOf; // e.g. where the player's bus appears
    float keepClearRadius = 30;              // metres around it
    float minimumGap = 6;                    // metres, bumper to bumper, between cars at start
    std::vector<engine::Ref<TrafficVehicle>> spawned; // the cars it placed, in order

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    TrafficVehicle& makeCar(int index, const engine::Vec3& at, const engine::Quat& rotation);
};

} // namespace traffic
