#pragma once
// Trees and plants made in code, standing on y = 0, vertex-coloured for the props' material.
// (The round-crowned street tree is StreetProps' treeMesh.)

#include <engine/render/Mesh.h>

namespace content::assets {

engine::Mesh pineModel(float height);
engine::Mesh palmModel(float height);
engine::Mesh broadleafModel(float height, engine::Vec4 leaves);
engine::Mesh hedgeModel(float length);

} // namespace content::assets
