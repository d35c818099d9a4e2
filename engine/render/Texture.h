#pragma once
// A picture in memory: RGBA8 texels, row 0 at the top. Drawn by the window's renderer.
//
// A picture made in code may be painted later: given a painter instead of texels, the texture
// runs it the first time anything looks at or changes its texels. Only the window's renderer
// reads them, so the headless runner, which draws nothing, never paints the game's pictures.
//
//     auto t = std::make_shared<Texture>(64, 64, [] { return paintTheIcon(); });
//     t->width();  // 64, nothing painted yet
//     t->pixels(); // painted now, once

#include <engine/core/Field.h>
#include <engine/math/Math.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, Vec4 fill = Vec4(1));
    // Painted on first use by `paint`, which returns the width * height * 4 bytes of the texels.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    Texture(int width, int height, Painter paint);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const {
        paintIfDue();
        return m_pixels;
    }
    std::vector<std::uint8_t>& pixels() {
        paintIfDue();
        return m_pixels;
    }
    bool painted() const { return !m_paint; }

    void setPixel(int x, int y, Vec4 color);
    // Every texel at once from `width() * height()` colours, row by row: what setPixel on each
    // would give, without its bounds check per texel.
    void setPixels(std::span<const Vec4> colors);
    Vec4 getPixel(int x, int y) const;

    bool repeat = true; // wrap mode: repeat, else clamp
    bool smooth = true; // filtering: bilinear, else nearest

    std::uint64_t version = 0; // raised on change so the renderer re-uploads
    void changed() { ++version; }

private:
    void paintIfDue() const {
        if (m_paint) paintNow();
    }
    void paintNow() const;

    int m_width = 0, m_height = 0;
    // Filled by the painter when it runs, which may be on a look through a const texture.
    mutable std::vector<std::uint8_t> m_pixels;
    mutable Painter m_paint;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
