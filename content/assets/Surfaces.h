#pragma once
// Ground surfaces painted in code: asphalt with its lane markings, and grass. Both repeat
// every 10 m along the planes of Meshes.h (whose texture coordinates run one unit per 10 m).

#include <engine/render/Material.h>

namespace content::assets {

// Asphalt with a solid white line along each edge and a dashed one down the middle, for a
// road `width` metres wide (the markings span exactly its width).
engine::MaterialPtr roadSurface(float width);
// Grass in shades around `colour`.
engine::MaterialPtr grassSurface(engine::Vec4 colour);

engine::TexturePtr roadTexture();
engine::TexturePtr grassTexture();

} // namespace content::assets
