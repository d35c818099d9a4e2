#pragma once
// A route marker of the traffic: a small plume of particles over the road that shows where
// the traffic's routes run. Markers carry the tag "PD"; the game switches off what they draw
// when a level starts (through each marker's particle emitter and its renderer), so they are
// a help for whoever lays out the lanes, not for the player.
//
//     traffic::buildRouteMarker(scene, "PD_1", roads.pointAt(lane, 40));

#include <engine/core/Core.h>

#include <string>
#include <string_view>

namespace traffic {

inline constexpr std::string_view kRouteMarkerTag = "PD";

engine::Object& buildRouteMarker(engine::Scene& scene, std::string name,
                                 const engine::Vec3& position);

} // namespace traffic
