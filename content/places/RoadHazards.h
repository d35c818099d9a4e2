#pragma once
// What lies on a layout's roads besides its stops: health packs, fuel packs and oil barrels
// ("healthpack_1", "fuelpack_1", "oilbarrel_1", ...), explosive crates ("ExplosiveScript_1",
// ...) with the explosion they copy ("Explosiveobj"), coins ("coin_1", ...), the one player of
// their sounds ("PickupSounds"), and the trap props on the land beside the roads ("DT_01_1",
// ..., with the spike bed "spikes" of a spike trap).

#include <content/places/RoadPlan.h>
#include <engine/core/Core.h>

namespace content::places {

// A pickup's or coin's trigger: wider than a lane, from the road to above the bus's roof.
inline const engine::Vec3 kPropZone{3.0f, 4.0f, 3.0f};

// Where a trap stands, and how far round it the scenery keeps away.
engine::Vec3 trapPlace(const RoadPlan& plan, const Trap& trap);
inline constexpr float kTrapReach = 9.0f;

void buildRoadHazards(engine::Scene& scene, const RoadPlan& plan);
void buildTraps(engine::Scene& scene, const RoadPlan& plan);

} // namespace content::places
