#pragma once
// The lanes of a layout's roads for the road network: two per road between junctions (one each
// way, driven on the right), short connecting lanes through each junction and round each dead
// end, so the traffic can drive on for ever and a driver can plan a route anywhere.

#include <content/places/RoadPlan.h>

#include <vector>

namespace traffic {
class RoadNetwork;
}

namespace content::places {

// A junction as the traffic meets it: where it is and the lanes that end there (where a light
// would stop them).
struct LaneNode {
    engine::Vec3 centre{0};
    std::vector<int> arriving;
};

// Fills `network` with the lanes of `plan`; returns the junctions.
std::vector<LaneNode> buildLanes(const RoadPlan& plan, traffic::RoadNetwork& network);

} // namespace content::places
