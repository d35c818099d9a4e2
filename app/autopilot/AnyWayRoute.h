#pragma once
// A way along the roads that ignores which way their lanes run: for when the lanes' one-way
// links leave the goal out of reach, so the bus still keeps to the roads (on the wrong side if
// it must) rather than setting off across country. Lanes join where one ends within a few
// metres of another's end, as at a junction or where a road's two lanes meet.

#include <packages/traffic/RoadNetwork.h>

#include <vector>

namespace app::autopilot {

// Metres between two lane ends that still count as joined.
inline constexpr float kLaneJoin = 5;

// The points of the shortest such way from one place on the network to another, ends
// included; empty when even that does not reach.
std::vector<engine::Vec3> anyWayRoute(const traffic::RoadNetwork& roads,
                                      const traffic::LanePlace& from, const traffic::LanePlace& to);

} // namespace app::autopilot
