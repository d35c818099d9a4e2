#pragma once
// The way a bus takes along the level's roads, planned on the lanes of the road network. It
// keeps to the lanes' direction where it can, but a bus is not a car of the traffic: it turns
// wherever one lane ends close to where another begins (as at every junction, whether or not
// the traffic's lanes link them), it turns back neither in a junction nor by the tight loops
// that bring cars back from a dead end (too tight for a bus) unless nothing else will do, and
// it drives a road's lane the wrong way when nothing else leads there, at a price, rather than
// set off across country (a bend through a junction only ever with the traffic).

#include <packages/traffic/RoadNetwork.h>

#include <vector>

namespace app::autopilot {

// Metres between a lane's end and another's start that still count as a junction.
inline constexpr float kLaneJoin = 8;
// A lane driven the wrong way counts this many times its length.
inline constexpr float kWrongWay = 4;
// Turning back, by a loop or in a junction, counts as this many metres.
inline constexpr float kTurningLoop = 5000;

// The points of the cheapest way from one place on the network to another, ends included;
// empty when none reaches.
std::vector<engine::Vec3> busRoute(const traffic::RoadNetwork& roads,
                                   const traffic::LanePlace& from, const traffic::LanePlace& to);

} // namespace app::autopilot
