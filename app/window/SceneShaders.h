#pragma once
// Shader text for the 3D scene, without the version header (see ShaderProgram). One program
// draws every material: "Lit" shades with the sun, the ambient term and a few point lights;
// "Unlit" and "UnlitAlpha" show colour times texture as it is.

namespace app::window::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;

} // namespace app::window::shaders
