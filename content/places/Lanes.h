#pragma once
// The lanes of a layout's roads for the road network: two per road between junctions (one each
// way, driven on the right), lanes through each junction with its traffic lights
// ("TrafficLight_N_M", the M-th light of junction N) and round each dead end, so the traffic can
// drive on for ever and a driver can plan a route anywhere.

#include <content/places/RoadPlan.h>
#include <engine/core/Core.h>

namespace traffic {
class RoadNetwork;
}

namespace content::places {

// Fills `network` with the lanes of `plan` and puts up the junctions' lights in `scene`.
void buildLanes(engine::Scene& scene, const RoadPlan& plan, traffic::RoadNetwork& network);

} // namespace content::places
