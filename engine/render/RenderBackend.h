#pragma once
// What draws a collected frame: the window's OpenGL renderer, or nothing at all in headless
// runs (which install no render system). Kept this small so another back end (a browser build,
// a test double) only has one call to implement.

#include <engine/render/RenderFrame.h>

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the frame into the back buffer; presenting it is the window's business.
    virtual void draw(const RenderFrame& frame) = 0;
};

} // namespace engine
