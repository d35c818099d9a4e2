#pragma once
// The flat layer drawn over the 3D scene: boxes (coloured or textured, optionally rounded) and
// text, in GUI pixels (origin top left, y down), back to front. Both interfaces and the
// placeholder ads paint into it; the back end only has to draw boxes and text.

#include <engine/math/Math.h>
#include <engine/render/Texture.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PaintCommand {
    enum class Kind { Box, Text };
    Kind kind = Kind::Box;
    Rect rect;                // before `transform`
    Mat4 transform{1};        // the immediate-mode GUI's matrix (scaling, rotation about a pivot)
    std::optional<Rect> clip; // in screen GUI pixels; nothing outside is drawn
    Vec4 color{1};

    // Box: `color` times the texture (if any) over `uv` (0..1, v down like the texture rows).
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};
    float cornerRadius = 0; // GUI pixels

    // Text: laid out inside `rect`; `align` places it (0 left/top, 0.5 centre, 1 right/bottom).
    std::string text; // UTF-8, '\n' breaks lines
    float fontSize = 16;
    bool bold = false;
    Vec2 align{0.5f};
    bool wrap = false; // break lines at spaces to fit the rectangle's width
};

class PaintList {
public:
    PaintCommand& box(const Rect& rect, Vec4 color, float cornerRadius = 0);
    PaintCommand& image(const Rect& rect, TexturePtr texture, Vec4 tint = Vec4(1));
    PaintCommand& text(const Rect& rect, std::string text, float fontSize, Vec4 color,
                       Vec2 align = Vec2(0.5f));
    PaintCommand& add(PaintCommand command);

    const std::vector<PaintCommand>& commands() const { return m_commands; }
    bool empty() const { return m_commands.empty(); }
    void clear() { m_commands.clear(); }

private:
    std::vector<PaintCommand> m_commands;
};

} // namespace engine
