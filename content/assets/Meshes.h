#pragma once
// Simple meshes made in code, for scenes that have no modelled art yet.

#include <engine/render/Mesh.h>

namespace content::assets {

// A flat rectangle on the ground (y = 0), centred on the origin, facing up.
engine::MeshPtr plane(float width, float depth, std::string name = "plane");
// A box of `size`, centred on the origin.
engine::MeshPtr box(engine::Vec3 size, std::string name = "box");

} // namespace content::assets
