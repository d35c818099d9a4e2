#pragma once
// The things the bus meets on the road, made in code and vertex-coloured, each standing on
// y = 0: health packs, fuel cans, oil barrels, explosive crates, coins, the burst of an
// explosion and the guide arrow that floats over the bus (pointing along +z).

#include <engine/render/Mesh.h>

namespace content::assets {

engine::MeshPtr healthPackMesh();
engine::MeshPtr fuelPackMesh();
engine::MeshPtr oilBarrelMesh();
engine::MeshPtr explosiveMesh();
engine::MeshPtr coinMesh();
engine::MeshPtr explosionMesh();
engine::MeshPtr guideArrowMesh();

} // namespace content::assets
