#include <engine/render/Texture.h>

#include <algorithm>
#include <cstring>

namespace engine {

static std::uint8_t toByte(float v) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(math::clamp01(v) * 255.0f + 0.5f);
}

// A colour written as the four bytes of a texel.
static void writeTexel(std::uint8_t* texel, const Vec4& c) {
    texel[0] = toByte(c.r);
    texel[1] = toByte(c.g);
    texel[2] = toByte(c.b);
    texel[3] = toByte(c.a);
}

Texture::Texture(int width, int height, Vec4 fill) : m_width(width), m_height(height) {
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::uint8_t texel[4];
    writeTexel(texel, fill);
    m_pixels.resize(texels * 4);
    // A clear picture, what painted ones start from, is zeros already.
    if (texel[0] == 0 && texel[1] == 0 && texel[2] == 0 && texel[3] == 0) return;
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        std::memcpy(&m_pixels[i], texel, 4);
}

Texture::Texture(int width, int height, Painter paint)
    : m_width(width), m_height(height), m_paint(std::move(paint)) {}

void Texture::paintNow() const {
    // The painter is dropped before it runs, so a painter that looks at the texture does not
    // start over.
    Painter paint = std::move(m_paint);
    m_paint = nullptr;
    m_pixels = paint();
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
}

void Texture::setPixel(int x, int y, Vec4 c) {
    paintIfDue();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    writeTexel(&m_pixels[i], c);
}

void Texture::setPixels(std::span<const Vec4> colors) {
    paintIfDue();
    const size_t texels = std::min(colors.size(), m_pixels.size() / 4);
    for (size_t t = 0; t < texels; ++t)
        writeTexel(&m_pixels[t * 4], colors[t]);
}

Vec4 Texture::getPixel(int x, int y) const {
    paintIfDue();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Vec4(0);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return Vec4(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]) / 255.0f;
}

} // namespace engine
