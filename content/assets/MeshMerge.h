#pragma once
// Many small models in one mesh: each part copied in at a place and heading, so a street's
// worth of scenery draws in one call.

#include <engine/render/Mesh.h>

namespace content::assets {

// Appends `part` to `into`, turned by `yaw` degrees about y and moved to `at`.
void appendMesh(engine::Mesh& into, const engine::Mesh& part, engine::Vec3 at, float yaw);

} // namespace content::assets
