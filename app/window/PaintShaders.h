#pragma once
// Shader text for the flat layer: solid boxes with optional rounded corners, textured boxes,
// and text from the distance-field font atlas, all in one program so most of an interface
// draws in a single call.

namespace app::window::shaders {

extern const char* const kPaintVertex;
extern const char* const kPaintFragment;

} // namespace app::window::shaders
