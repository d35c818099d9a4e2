#pragma once
// One thing the immediate-mode GUI draws this frame, as the window's painter receives it.
//
// Every command is self-contained: the painter needs nothing else to draw it, and nothing it
// refers to goes away before the next frame's pass clears the list, even when a scene load at
// the end of the frame removed the component that drew it.
//
// Painting a command:
//   1. `rect` is in GUI coordinates; `matrix` maps a GUI point (x, y, 0, 1) to screen GUI
//      pixels (origin top left, y down). Map the rectangle's four corners through it: under a
//      rotation the rectangle becomes a turned quad.
//   2. If `texture` is set, draw it stretched over the quad, texels multiplied by `color`;
//      with a non-zero `border` (in texels) the picture is nine-sliced: the border keeps its
//      size and the middle stretches. No texture: no background.
//   3. If the command has text (GuiSystem::text), draw it in `textColor` at `fontSize` GUI
//      units inside `rect` less `padding`, placed by `alignment`, wrapped at the padded width
//      when `wordWrap` is set, all through the same matrix (text turns and stretches with it).
//
// Commands come in drawing order, back to front: first the screen texture elements, then
// everything the onGUI passes drew, in call order.

#include <engine/gui/GUIStyle.h>
#include <engine/math/Math.h>
#include <engine/render/Texture.h>

#include <cstdint>

namespace engine {

enum class GuiCommandKind {
    ScreenTexture, // a screen texture element (ScreenTexture component), identity matrix
    Box,
    Button,
    Label,
    TextArea,
    Texture, // GUI::drawTexture
};

struct GuiCommand {
    GuiCommandKind kind = GuiCommandKind::Box;
    Rect rect;
    Mat4 matrix{1};
    GUIControlState state = GUIControlState::Normal; // buttons: hovered or being pressed

    TexturePtr texture;
    Vec4 color{1};
    RectOffset border;

    // The text lives in the system's per-frame text store (GuiSystem::text).
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    Vec4 textColor{0, 0, 0, 1};
    float fontSize = 16;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    RectOffset padding;
};

} // namespace engine
