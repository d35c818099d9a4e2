#pragma once
// The player's bus as the vehicle spawner copies it.

#include <engine/core/Core.h>

namespace content {

// An inactive "Bus 2" standing on y = 0 at the scene's origin, heading +z: a 10-tonne rigid
// body on four wheel colliders, driven by the car controller on its root, which also carries
// the tag "Player", the bumpers' colliders and the engine's hum. Below the root: the body,
// whose collider is tagged "carbody", and the chassis tagged "PlyerBus", which carries the
// wheel colliders.
engine::Object& busTemplate(engine::Scene& scene);

} // namespace content
