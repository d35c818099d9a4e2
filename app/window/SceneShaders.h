#pragma once
// Shader text for the 3D scene, without the version header (see ShaderProgram).
//
// The scene program draws every material: "Lit" shades with the sun (in the sun's shadow
// map), the ambient term and a few point lights; "Unlit" and "UnlitAlpha" show colour times
// texture as it is. Colours are authored as they look on screen: the program lights them in
// linear light and turns the result back for the screen, then mixes in the distance haze.
// The sky program fills the background with the sky's gradient and the sun; the shadow
// program writes the sun's depth map.

namespace app::window::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

} // namespace app::window::shaders
