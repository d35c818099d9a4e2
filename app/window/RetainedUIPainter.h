#pragma once
// Paints the retained interface (UISystem's draw list, back to front): images and panels in
// their colour with rounded corners, buttons tinted for their state (normal, pressed, not
// interactable), sliders as a track, a fill and a knob, and text labels.

#include <engine/render/PaintList.h>

namespace app::window {

void paintRetainedUI(engine::PaintList& paint, int width, int height);

} // namespace app::window
