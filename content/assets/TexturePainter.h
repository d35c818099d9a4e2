#pragma once
// Paints pictures in code: soft-edged shapes and strokes laid over one another on a texture,
// for the menus' icons, buttons and the stage board's numbers. Positions are texels, origin at
// the top left, y down.

#include <engine/render/Texture.h>

#include <functional>
#include <string>
#include <vector>

namespace content::assets {

class TexturePainter {
public:
    TexturePainter(int width, int height, engine::Vec4 background = engine::Vec4(0));

    // A rectangle with rounded corners; `top` to `bottom` is a vertical gradient.
    TexturePainter& roundedRect(engine::Vec4 rect, float radius, engine::Vec4 top,
                                engine::Vec4 bottom);
    TexturePainter& circle(engine::Vec2 centre, float radius, engine::Vec4 colour);
    TexturePainter& polygon(const std::vector<engine::Vec2>& corners, engine::Vec4 colour);
    // Polylines drawn as one stroke of `width` with round ends and joints.
    TexturePainter& stroke(const std::vector<std::vector<engine::Vec2>>& lines, float width,
                           engine::Vec4 colour);

    engine::TexturePtr texture(std::string name) const;
    // The picture `paint` makes on a painter of `width` by `height`, painted only when its
    // texels are first looked at (engine::Texture): what texture(name) would give then.
    static engine::TexturePtr later(int width, int height, std::string name,
                                    std::function<void(TexturePainter&)> paint);

private:
    // The texels a shape within `bounds` (x0, y0, x1, y1) may touch: a texel more round it, kept
    // within the picture (empty when x1 < x0 or y1 < y0).
    struct Span {
        int x0, y0, x1, y1;
    };
    Span spanOf(engine::Vec4 bounds) const;
    // Lays colourAt(p) over the texels within `bounds`, each with the coverage cover(p) gives
    // (0..1) at its centre p.
    template <class ColourAt, class Cover>
    void fill(engine::Vec4 bounds, ColourAt colourAt, Cover cover);

    int m_width, m_height;
    std::vector<engine::Vec4> m_texels;
};

// Points along an elliptic arc from angle a0 to a1 (degrees, counter-clockwise on the picture).
std::vector<engine::Vec2> arc(engine::Vec2 centre, engine::Vec2 radius, float a0, float a1,
                              int steps = 16);

} // namespace content::assets
