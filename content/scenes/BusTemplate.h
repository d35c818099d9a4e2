#pragma once
// The player's bus as the vehicle spawner copies it.

#include <engine/core/Core.h>

namespace content {

// An inactive "Bus 2" at the scene's origin: the car controller and the tag "Player" on its
// root, a body tagged "carbody" and a chassis tagged "PlyerBus" below it.
engine::Object& busTemplate(engine::Scene& scene);

} // namespace content
