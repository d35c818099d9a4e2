#pragma once
// The game's two text faces (DejaVu Sans and its bold cut) as signed-distance glyphs in one
// single-channel atlas. Distance glyphs stay sharp from small captions to big titles with one
// bake, and the shader can smooth their edges at any scale or rotation.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace app::window {

class FontAtlas {
public:
    // A glyph at the bake size: its quad relative to the pen on the baseline (y down), its
    // place in the atlas (0..1) and how far the pen moves on.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        bool visible = false; // false for blanks
    };
    struct Face;

    // Bakes both faces from the system's DejaVu files; null, with `error` set, when the
    // regular face cannot be read (a missing bold face falls back to the regular one).
    static std::unique_ptr<FontAtlas> load(std::string& error);
    ~FontAtlas();

    // Pixel height the glyphs were baked at; layouts scale from it.
    float bakeSize() const { return m_bakeSize; }
    float ascent(bool bold) const;
    float lineHeight(bool bold) const;
    // The glyph of `codepoint`, or of '?' when the face has none.
    const Glyph& glyph(bool bold, char32_t codepoint) const;
    float kerning(bool bold, char32_t left, char32_t right) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

private:
    FontAtlas() = default;
    const Face& face(bool bold) const;

    float m_bakeSize = 40;
    int m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::unique_ptr<Face> m_regular, m_bold;
};

// Code points of UTF-8 text; malformed bytes read as U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace app::window
