#pragma once
// The player's rig of a car stage, built into a level scene in place of the bus's spawner and
// camera when the car is the chosen rig (DrivingRig.h): the car "Bus 2" at the start, a chase
// camera with a sky behind the scene, the on-screen controls, the fuel gauge, the failure and
// pause panel with its failure zone, the sound switch overlay, the finish line on the car and
// the stage's progress. The level manager stays the scene's: it opens the stage frozen behind
// its tap-to-start overlay and completes it when the car passes the finish.

#include <engine/core/Core.h>
#include <game/bus/GamemangerScript.h>

namespace content {

// `start` is the point on the road where the car stands, `yaw` its heading in degrees. Returns
// the car.
engine::Object& buildCarRig(engine::Scene& scene, game::GamemangerScript& manager,
                            engine::Vec3 start, float yaw);

} // namespace content
