#pragma once
// Places the glyphs of a text command inside its rectangle: lines broken at '\n' and, when
// wrapping, at spaces where a line would overflow; each line aligned across the rectangle and
// the block of lines aligned down it.

#include <app/window/FontAtlas.h>
#include <engine/render/PaintList.h>

#include <vector>

namespace app::window {

struct GlyphQuad {
    engine::Rect rect; // GUI pixels, before the command's transform
    engine::Rect uv;   // in the atlas
};

struct TextBlock {
    std::vector<GlyphQuad> glyphs;
    std::vector<float> lineWidths; // GUI pixels, one per line
    float lineHeight = 0;
};

TextBlock layoutText(const FontAtlas& font, const engine::PaintCommand& text);
// Width of one line of text at `fontSize`, in GUI pixels.
float textWidth(const FontAtlas& font, const std::string& text, float fontSize, bool bold);

} // namespace app::window
