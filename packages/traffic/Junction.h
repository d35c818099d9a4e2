#pragma once
// Joins the lanes that meet at a junction, for a scene that lays its roads lane by lane. From
// the end of each lane coming in to the start of each lane going out (straight on, right or
// left; never back the way it came) it adds a lane through the junction, curved for a turn;
// and, unless told not to, it puts up a light on its post at the end of each lane in, on the
// driver's right, the lights of the two crossing directions taking turns with a moment of red
// for both between them. The lanes in end at their stop lines, short of the junction.
//
//     const int in[] = {fromNorth, fromEast, fromSouth, fromWest};
//     const int out[] = {toNorth, toEast, toSouth, toWest};
//     traffic::JunctionSettings junction;
//     junction.name = "TrafficLight_3"; // its lights: TrafficLight_3_1, TrafficLight_3_2, ...
//     traffic::joinJunction(scene, roads, in, out, junction);

#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficLight.h>

#include <span>
#include <string>
#include <vector>

namespace traffic {

struct JunctionSettings {
    bool lights = true;
    float greenSeconds = 10;
    float amberSeconds = 3;
    float allRedSeconds = 1; // between one direction's amber and the other's green
    // Where the junction's cycle starts, so that neighbouring junctions need not switch at once.
    float offsetSeconds = 0;
    float turnSpeed = 6;   // metres per second on the lanes that turn
    float postSide = 2.5f; // metres from the lane's end to its light's post, on the right
    std::string name = "TrafficLight";
};

// The lights it put up, one for each lane in, in their order (none without lights).
std::vector<TrafficLight*> joinJunction(engine::Scene& scene, RoadNetwork& roads,
                                        std::span<const int> in, std::span<const int> out,
                                        const JunctionSettings& settings = {});

} // namespace traffic
