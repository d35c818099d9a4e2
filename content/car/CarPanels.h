#pragma once
// What surrounds the car in a car stage, on a canvas of its own: the fuel gauge at the top
// left, the failure panel (replay, home) and the pause panel (resume, replay, home), both run
// by the failure zone "gameOver_1", a trigger under the whole level that catches the car when
// it leaves the land (the level's fall zone for the bus, "BusFalldown_1", where it has one: so
// build the panels after the level's surroundings). The banner requests of the pause panel go to
// the scene's object tagged "AdManager".

#include <engine/core/Core.h>
#include <game/car/jCar.h>

namespace content::car {

// `racePadel` is the group of on-screen controls that failure hides; `start` the car's start,
// under which the failure zone lies.
void buildCarPanels(engine::Scene& scene, game::jCar& car, engine::Object& racePadel,
                    engine::Vec3 start);

} // namespace content::car
