/*
 * Turns the GUI system's commands into paint-list entries, in the order the commands were given. A
 * command may yield a picture, whole or cut in nine, and then its text, so the text lies over its
 * own picture. The command's matrix is handed on with each entry and not applied here.
 */
#include <app/window/ImmediateGUIPainter.h>
#include <engine/core/Engine.h>
#include <engine/gui/GuiSystem.h>

#include <algorithm>

namespace app::window {

using engine::Rect;
using engine::Vec2;

namespace {

// Reads the anchor as a grid of three columns, row by row, so it relies on the enum's order. Value
// 5 is column 2, row 1 and gives {1, 0.5}.
Vec2 alignOf(engine::TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// The picture over `rect` in nine parts: corners keep their size, edges stretch one way, the
// middle both ways. Borders wider than the rectangle shrink to fit it.
void nineSlice(engine::PaintList& paint, const engine::GuiCommand& c) {
    const auto& tex = *c.texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const Rect& r = c.rect;
    // The floor avoids dividing by zero when only the other axis has borders. Borders of 30 and 30
    // in a width of 40 scale by 2/3 to 20 each, which leaves no middle.
    const float fitX = std::min(1.0f, r.width / std::max(1e-3f, c.border.left + c.border.right));
    const float fitY = std::min(1.0f, r.height / std::max(1e-3f, c.border.top + c.border.bottom));
    const float xs[4] = {r.x, r.x + c.border.left * fitX, r.xMax() - c.border.right * fitX,
                         r.xMax()};
    const float ys[4] = {r.y, r.y + c.border.top * fitY, r.yMax() - c.border.bottom * fitY,
                         r.yMax()};
    // These use the borders at full size, so a squeezed corner still shows its whole piece of the
    // picture.
    const float us[4] = {0, c.border.left / tw, 1 - c.border.right / tw, 1};
    const float vs[4] = {0, c.border.top / th, 1 - c.border.bottom / th, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            auto& cmd = paint.image(part, c.texture, c.color);
            cmd.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            cmd.transform = c.matrix;
        }
}

} // namespace

void paintImmediateGUI(engine::PaintList& paint, int, int) {
    auto* gui = engine::Engine::current().system<engine::GuiSystem>();
    if (!gui) return;
    for (const engine::GuiCommand& c : gui->commands()) {
        if (c.texture && c.texture->width() > 0 && c.texture->height() > 0) {
            const auto& b = c.border;
            if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0) {
                nineSlice(paint, c);
            } else {
                paint.image(c.rect, c.texture, c.color).transform = c.matrix;
            }
        }
        if (c.textLength > 0) {
            auto& t = paint.text(c.padding.shrink(c.rect), std::string(gui->text(c)), c.fontSize,
                                 c.textColor, alignOf(c.alignment));
            t.wrap = c.wordWrap;
            t.transform = c.matrix;
        }
    }
}

} // namespace app::window
