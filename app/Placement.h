#pragma once
// Putting an object somewhere by hand (the runner's `move`, tests, the autopilot's set-up).

#include <engine/core/Object.h>

namespace app {

void placeObject(engine::Object& object, const engine::Vec3& position);

} // namespace app
