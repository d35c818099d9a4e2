#pragma once
// The land round a level, made in code: a ring of mountains on the horizon, rolling terrain
// and a water surface. They are looks only (no colliders), so a scene can hide any of them.
// The mountains and the terrain last made are kept and given again to a call that asks for
// the same, so a mesh shown from here is never to be edited.

#include <engine/render/Material.h>
#include <engine/render/Mesh.h>

namespace content::assets {

// Peaks round `centre` between `inner` and `outer` metres out, based at y = 0 in its own space.
engine::MeshPtr mountainRing(float inner, float outer, engine::Vec4 rock, bool snow, unsigned seed);
// A square of `size` metres of gently rolling ground in vertex colours round `base`, at most
// `rise` metres above y = 0.
engine::MeshPtr rollingTerrain(float size, float rise, engine::Vec4 base, unsigned seed);
// A flat square of water, `size` metres across.
engine::MeshPtr waterSurface(float size);
engine::MaterialPtr waterMaterial(engine::Vec4 colour);
// The vertex-coloured lit material the landscape draws with (both faces).
engine::MaterialPtr landscapeMaterial();

} // namespace content::assets
