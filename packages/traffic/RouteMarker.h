#pragma once
// A route marker of the traffic: a small plume of particles over the road that shows where
// the traffic's routes run. Markers carry the tag "PD"; the game switches off what they draw
// when a level starts (through each marker's particle emitter and its renderer), so they are
// a help for whoever lays out the lanes, not for the player.
//
//     traffic::buildRouteMarker(scene, "PD_1", roads.pointAt(lane, 40));
//     traffic::buildRouteMarkers(scene, roads, 50); // PD_1, PD_2, ... every 50 m of every lane

#include <engine/core/Core.h>
#include <packages/traffic/RoadNetwork.h>

#include <string>
#include <string_view>
#include <vector>

namespace traffic {

inline constexpr std::string_view kRouteMarkerTag = "PD";

engine::Object& buildRouteMarker(engine::Scene& scene, std::string name,
                                 const engine::Vec3& position);
// Markers along every lane of the network, `spacing` metres apart (the first half that far from
// the lane's start), a little over the road; named "PD_1", "PD_2", ... in lane order.
std::vector<engine::Object*> buildRouteMarkers(engine::Scene& scene, const RoadNetwork& roads,
                                               float spacing);

} // namespace traffic
