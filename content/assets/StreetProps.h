#pragma once
// Street furniture and scenery made in code, for the scenes to place: a bus stop (sign, shelter
// and bench), a tree, and the translucent paint that marks a stop's zone on the road. The
// meshes are vertex-coloured and share one lit material, so a street of them stays cheap.
// Each stands on y = 0 in its own space; a bus stop's kerb side is -x, its road side +x.

#include <engine/core/Core.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>

namespace content::assets {

engine::MeshPtr busStopMesh();
engine::MeshPtr treeMesh();
// The lit, vertex-coloured material the props draw with.
engine::MaterialPtr propMaterial();
// Translucent yellow for a flat zone (a plane of Meshes.h) where the bus must stop.
engine::MaterialPtr stopZoneMaterial();

// Gives `object` the looks of `mesh` drawn in `material`.
void showMesh(engine::Object& object, engine::MeshPtr mesh, engine::MaterialPtr material);
// Gives `object` the looks of `mesh` in the props' material.
void showProp(engine::Object& object, engine::MeshPtr mesh);

} // namespace content::assets
