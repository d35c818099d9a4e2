#pragma once
// The stops of a layout: for each, a pick point tagged for its level ("p3_1", "p3_2", ...) with
// its trigger zone in the lane and its paint on the road, two passengers on the kerb beside it
// ("civ_1", "civ_2", ... across the scene) and a shelter on the pavement behind them.

#include <content/places/RoadPlan.h>
#include <engine/core/Core.h>

namespace content::places {

// The zone: a lane's width across, a bus's length along, from the road to well above a bus.
inline const engine::Vec3 kStopZone{3.0f, 4.0f, 12.0f};
// The top of a pavement above the road beside it.
inline constexpr float kKerbTop = 0.15f;

void buildStops(engine::Scene& scene, const RoadPlan& plan);

} // namespace content::places
