/*
 * Turns a text command into positioned glyph quads. The text is decoded, split into index ranges
 * and measured at the font's bake size, and only then scaled to the wanted size. Breaking,
 * measuring and placing must add up advances and kerning alike, or aligned lines would drift from
 * their measured widths.
 */
#include <app/window/TextLayout.h>

namespace app::window {

namespace {

using engine::Rect;

// Kerning counts only between glyphs inside the range, so a line's last glyph is not kerned
// against the space or newline after it.
float advanceOf(const FontAtlas& font, bool bold, const std::u32string& s, size_t from, size_t to) {
    float w = 0;
    for (size_t i = from; i < to; ++i) {
        w += font.glyph(bold, s[i]).advance;
        if (i + 1 < to) w += font.kerning(bold, s[i], s[i + 1]);
    }
    return w;
}

// Ranges [first, last) of the lines, measured at the bake size.
std::vector<std::pair<size_t, size_t>>
breakLines(const FontAtlas& font, bool bold, const std::u32string& s, bool wrap, float maxWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // Running one past the end closes the last line without a newline: empty text gives one empty
    // line, and "a\n" gives two.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != U'\n') continue;
        // One hard line [start, i); break it further at spaces when it is too wide.
        size_t from = start;
        while (wrap && advanceOf(font, bold, s, from, i) > maxWidth) {
            size_t cut = std::u32string::npos;
            // Starting after `from` keeps each cut beyond it, so every pass takes at least one
            // character and the loop ends.
            for (size_t k = from + 1; k < i; ++k) {
                if (s[k] != U' ') continue;
                if (advanceOf(font, bold, s, from, k) > maxWidth) break;
                cut = k;
            }
            if (cut == std::u32string::npos) break; // one long word: let it overflow
            lines.emplace_back(from, cut);
            // The space at the cut belongs to neither line.
            from = cut + 1;
        }
        lines.emplace_back(from, i);
        start = i + 1;
    }
    return lines;
}

} // namespace

TextBlock layoutText(const FontAtlas& font, const engine::PaintCommand& cmd) {
    TextBlock block;
    const bool bold = cmd.bold;
    const float scale = cmd.fontSize / font.bakeSize();
    if (scale <= 0) return block;
    const std::u32string s = decodeUtf8(cmd.text);
    // The width is brought to bake size: 200 pixels at scale 0.5 allow 400 units.
    const auto lines = breakLines(font, bold, s, cmd.wrap, cmd.rect.width / scale);

    block.lineHeight = font.lineHeight(bold) * scale;
    const float blockHeight = block.lineHeight * static_cast<float>(lines.size());
    // An align of 0 is top, 0.5 middle, 1 bottom: a 40 high block in a 100 high rectangle at 0.5
    // starts 30 down. A block taller than the rectangle gets a negative offset and sticks out.
    const float top = cmd.rect.y + (cmd.rect.height - blockHeight) * cmd.align.y;
    for (size_t l = 0; l < lines.size(); ++l) {
        auto [from, to] = lines[l];
        const float width = advanceOf(font, bold, s, from, to) * scale;
        block.lineWidths.push_back(width);
        float pen = cmd.rect.x + (cmd.rect.width - width) * cmd.align.x;
        const float baseline =
            top + static_cast<float>(l) * block.lineHeight + font.ascent(bold) * scale;
        for (size_t i = from; i < to; ++i) {
            const FontAtlas::Glyph& g = font.glyph(bold, s[i]);
            if (g.visible)
                block.glyphs.push_back({Rect{pen + g.x0 * scale, baseline + g.y0 * scale,
                                             (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale},
                                        Rect{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}});
            // Invisible glyphs such as spaces add no quad but still move the pen.
            pen += g.advance * scale;
            if (i + 1 < to) pen += font.kerning(bold, s[i], s[i + 1]) * scale;
        }
    }
    return block;
}

float textWidth(const FontAtlas& font, const std::string& text, float fontSize, bool bold) {
    const std::u32string s = decodeUtf8(text);
    return advanceOf(font, bold, s, 0, s.size()) * fontSize / font.bakeSize();
}

} // namespace app::window
