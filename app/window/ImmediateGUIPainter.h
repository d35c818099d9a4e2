#pragma once
// Paints the immediate-mode GUI's commands of this frame (GuiCommand.h says how each one
// looks): the screen texture elements, then the styles' backgrounds, nine-sliced where they
// have a border, pictures turned and stretched by the GUI matrix, and the controls' text.

#include <engine/render/PaintList.h>

namespace app::window {

void paintImmediateGUI(engine::PaintList& paint, int width, int height);

} // namespace app::window
