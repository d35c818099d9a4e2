#pragma once
// A picture in memory: RGBA8 texels, row 0 at the top. Drawn by the window's renderer.

#include <engine/core/Field.h>
#include <engine/math/Math.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, Vec4 fill = Vec4(1));

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::vector<std::uint8_t>& pixels() { return m_pixels; }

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
    int m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
