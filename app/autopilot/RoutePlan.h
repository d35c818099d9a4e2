#pragma once
// The way from the bus to where it is going: along the level's roads when both ends lie on
// the road network (see BusRoute.h), else straight at the goal.

#include <app/autopilot/Path.h>
#include <packages/traffic/RoadNetwork.h>

namespace app::autopilot {

struct RoutePlan {
    Path path;              // goes on straight past the goal, for the steering to look along
    float stopAt = 0;       // the distance along it where the goal is
    bool onNetwork = false; // false: straight at the goal
};

// Farther than this (metres) from every lane, a place counts as off the network.
inline constexpr float kOffNetwork = 15;
// How far (metres) the bus pulls off its lane towards a stop beside it, and over how long a
// stretch before it.
inline constexpr float kPullIn = 1;
inline constexpr float kPullInOver = 15;

// From `from`, facing `heading`, to `goal`. On the network the path ends beside the goal's
// lane towards the goal, at most kPullIn metres off it, so a stop beside its lane is driven
// into; off it, at the goal itself. `roads` may be null (a level without a network).
RoutePlan planRoute(const traffic::RoadNetwork* roads, const engine::Vec3& from,
                    const engine::Vec3& heading, const engine::Vec3& goal);

} // namespace app::autopilot
