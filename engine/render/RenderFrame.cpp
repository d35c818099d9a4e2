/*
 * Resets the frame for reuse, including its size and painted overlay.
 */
#include <engine/render/RenderFrame.h>

namespace engine {

void RenderFrame::clear() {
    width = height = 0;
    cameras.clear();
    items.clear();
    particles.clear();
    lighting = Lighting{};
    overlay.clear();
}

} // namespace engine
