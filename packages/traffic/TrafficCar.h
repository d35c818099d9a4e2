#pragma once
// A plain car of the road traffic, built in code: a painted body with a glass cabin and four
// dark wheels over a kinematic body with one solid box, and the TrafficVehicle that drives it.
// It stands on y = 0 of its own space, heading +z. Its paint is one of a few street colours,
// chosen by `paint` (any integer; it wraps).
//
//     auto& car = traffic::buildTrafficCar(scene, "TrafficVehicle_1", 3);
//     car.lane = 0;
//     car.distance = 20;
//     car.seed = 3;

#include <packages/traffic/TrafficVehicle.h>

#include <string>

namespace traffic {

TrafficVehicle& buildTrafficCar(engine::Scene& scene, std::string name, int paint);

} // namespace traffic
