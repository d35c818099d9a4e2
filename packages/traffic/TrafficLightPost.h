#pragma once
// A traffic light on its post, for a scene to stand at a junction: a grey pole with a dark
// head on top and three lamps in it, red over amber over green, wired to the TrafficLight on
// the post's object. The head's lamps shine along `facing`, towards the traffic they stop.
//
//     auto& light = traffic::buildTrafficLight(scene, "TrafficLight_1", {3.5f, 0, 96}, {0, 0, -1});
//     roads.lanes[northbound].light = &light.gameObject();

#include <packages/traffic/TrafficLight.h>

#include <string>

namespace traffic {

TrafficLight& buildTrafficLight(engine::Scene& scene, std::string name,
                                const engine::Vec3& position, const engine::Vec3& facing);

} // namespace traffic
