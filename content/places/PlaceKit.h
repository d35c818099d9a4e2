#pragma once
// The place kit: builds a level scene's place from its layout, one part at a time.

#include <content/places/RoadPlan.h>
#include <engine/core/Core.h>

#include <vector>

namespace traffic {
class TrafficSpawner;
}

namespace content::places {

// No solid thing but the road (and the kerb beside a stop) stands this near the centre of a
// stop's, prop's or coin's zone, so a bus set down on it meets only it.
inline constexpr float kClearance = 6.0f;

// Where the zones of the layout's stops and props lie (lane centres at road height).
std::vector<engine::Vec3> stopCentres(const RoadPlan& plan);
std::vector<engine::Vec3> propCentres(const RoadPlan& plan);

// Asphalt, kerbs and pavements, and the land, each with its collider ("road_N", "kerb_N_left",
// "kerb_N_right", "land_N", N from 1 in road order); the "RoadNetwork" with its lanes, lights,
// route markers ("PD_N", hidden by "ByeByePDs") and the spawner of its traffic, which the scene
// tells where the bus appears.
traffic::TrafficSpawner& buildStreets(engine::Scene& scene, const RoadPlan& plan);
// The sun, the `mountains`, `terrainObject` and `waterObject` round the level with the
// `EnvironmentControl` that shows the stored variant of them, the fall zone
// under all of it ("BusFalldown_1") and the floor that catches what falls.
void buildSurroundings(engine::Scene& scene, const RoadPlan& plan);
// Invisible walls ("finishGate_N") just short of the scene's finish, everywhere but across the
// end of road 0, so the finish is reached only along that road: never across country, nor in
// the fall from an edge.
void buildFinishGate(engine::Scene& scene, const RoadPlan& plan);
// Buildings, trees, street lights and signs along the roads.
void buildScenery(engine::Scene& scene, const RoadPlan& plan);

} // namespace content::places
