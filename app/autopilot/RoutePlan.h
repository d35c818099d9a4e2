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
    bool straightIn = true; // no bend over the last stretch before the goal (kStraightInOver)
};

// Farther than this (metres) from every lane, a place counts as off the network.
inline constexpr float kOffNetwork = 15;
// How far (metres) the bus pulls off its lane towards a stop beside it, over how long a
// stretch, and how far before the stop it is over: its front passes the waiting passengers
// before it stands, and it passes them straight, not swinging in at them.
inline constexpr float kPullIn = 1;
inline constexpr float kPullInOver = 15;
inline constexpr float kPulledInBefore = 8;
// Out of a bend just before the stop the bus does not pull in (it is still settling on its line
// as it passes the passengers): a bend of a tighter radius (metres) than this within that
// stretch before the stop.
inline constexpr float kStraightInRadius = 150;
inline constexpr float kStraightInOver = 30;

// From `from`, facing `heading`, to `goal`. On the network the path ends beside the goal's
// lane towards the goal, at most kPullIn metres off it, so a stop beside its lane is driven
// into; off it, at the goal itself. `roads` may be null (a level without a network).
RoutePlan planRoute(const traffic::RoadNetwork* roads, const engine::Vec3& from,
                    const engine::Vec3& heading, const engine::Vec3& goal);

} // namespace app::autopilot
