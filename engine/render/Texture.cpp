/*
 * Stores float colours as RGBA8 bytes and reads them back, ignoring writes outside the picture.
 */
#include <engine/render/Texture.h>

namespace engine {

static std::uint8_t toByte(float v) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(math::clamp01(v) * 255.0f + 0.5f);
}

Texture::Texture(int width, int height, Vec4 fill) : m_width(width), m_height(height) {
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(x, y, fill);
}

void Texture::setPixel(int x, int y, Vec4 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Four bytes a texel, row by row: (2, 1) in a picture 4 wide starts at byte (1 * 4 + 2) * 4 =
    // 24.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    m_pixels[i] = toByte(c.r);
    m_pixels[i + 1] = toByte(c.g);
    m_pixels[i + 2] = toByte(c.b);
    m_pixels[i + 3] = toByte(c.a);
}

Vec4 Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Vec4(0);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return Vec4(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]) / 255.0f;
}

} // namespace engine
