#pragma once
// Putting an object somewhere by hand (the runner's `move`, tests).

#include <engine/core/Object.h>

namespace app {

// Moves `object` to `position`. A rigid body on it stops there. A vehicle (a rigid body with
// wheel colliders below it) is set down upright, keeping its heading, with its wheels on the
// ground beneath the point; where nothing solid lies beneath, it stays at the point.
void placeObject(engine::Object& object, const engine::Vec3& position);

} // namespace app
