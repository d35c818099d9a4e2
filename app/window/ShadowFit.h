#pragma once
// Where the sun's shadow map looks: an orthographic view along the sun that covers the part
// of a camera's view nearest to it (the bus and the street round it), from its near plane
// out to `distance`.
//
// The covered region is the bounding sphere of that slice of the view, so its size does not
// change as the camera turns, and its centre is moved in whole texels of the map, so a moving
// camera slides the shadows' edges by whole texels rather than resampling them every frame.

#include <engine/math/Math.h>

namespace app::window {

struct ShadowView {
    engine::Mat4 viewProjection{1}; // world to the map's clip space
    float texelWorld = 0;           // the side of one texel of the map, in metres
};

// `view` and `projection` of a perspective camera; `sunDirection` the way the light travels.
ShadowView fitShadow(const engine::Mat4& view, const engine::Mat4& projection,
                     const engine::Vec3& sunDirection, float distance, int mapSize);

} // namespace app::window
