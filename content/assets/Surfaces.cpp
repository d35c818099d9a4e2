#include <content/assets/Surfaces.h>
#include <content/assets/Synth.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content::assets {

using engine::Vec4;

namespace {

// Width across the road, length along it (one texture repeat is 10 m of road).
constexpr int kRoadWidth = 128, kRoadLength = 256;
constexpr float kEdgeLine = 0.035f; // share of the width from each side
constexpr float kLineWidth = 0.02f;
constexpr float kDash = 0.3f; // share of the 10 m that is painted

// Noise smoothed over its neighbours (wrapping round, so the texture tiles): soft patches
// rather than single-texel grit, which would shimmer in the distance.
std::vector<float> softNoise(int width, int height, std::uint32_t seed, int passes) {
    synth::Noise noise(seed);
    std::vector<float> v(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (float& f : v)
        f = noise.next();
    auto at = [&](int x, int y) -> float& {
        x = (x + width) % width;
        y = (y + height) % height;
        return v[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<float> out(v.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += at(x + dx, y + dy);
                out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    sum / 9.0f;
            }
        v = std::move(out);
    }
    // Back to about -1..1 after the averaging.
    float top = 1e-6f;
    for (float f : v)
        top = std::max(top, std::abs(f));
    for (float& f : v)
        f /= top;
    return v;
}

std::vector<std::uint8_t> paintRoad() {
    engine::Texture t(kRoadWidth, kRoadLength);
    const auto patches = softNoise(kRoadWidth, kRoadLength, 11, 2);
    for (int y = 0; y < kRoadLength; ++y)
        for (int x = 0; x < kRoadWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kRoadWidth;
            const float v = (static_cast<float>(y) + 0.5f) / kRoadLength;
            const float grit = 0.025f * patches[static_cast<size_t>(y * kRoadWidth + x)];
            Vec4 c(0.23f + grit, 0.23f + grit, 0.25f + grit, 1);
            const bool edge = std::abs(u - kEdgeLine) < kLineWidth * 0.5f ||
                              std::abs(u - (1 - kEdgeLine)) < kLineWidth * 0.5f;
            const bool centre = std::abs(u - 0.5f) < kLineWidth * 0.5f && v < kDash;
            if (edge || centre) c = Vec4(0.92f, 0.92f, 0.88f, 1);
            t.setPixel(x, y, c);
        }
    return std::move(t.pixels());
}

constexpr int kGrassSize = 64;

std::vector<std::uint8_t> paintGrass() {
    constexpr int kSize = kGrassSize;
    engine::Texture t(kSize, kSize);
    const auto patches = softNoise(kSize, kSize, 5, 2);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Light and dark patches around white, so the material's colour sets the hue.
            const float n = patches[static_cast<size_t>(y * kSize + x)];
            const float shade = 0.92f + 0.14f * n;
            t.setPixel(x, y, Vec4(shade * (0.96f + 0.04f * n), shade, shade * 0.94f, 1));
        }
    return std::move(t.pixels());
}

// Painted when first drawn (engine::Texture), so a headless run never paints them.
engine::TexturePtr paintedOnFirstUse(int width, int height, engine::Texture::Painter paint,
                                     std::string name) {
    auto t = std::make_shared<engine::Texture>(width, height, std::move(paint));
    t->name = std::move(name);
    t->changed();
    return t;
}

} // namespace

engine::TexturePtr roadTexture() {
    static const engine::TexturePtr t =
        paintedOnFirstUse(kRoadWidth, kRoadLength, paintRoad, "road");
    return t;
}

engine::TexturePtr grassTexture() {
    static const engine::TexturePtr t =
        paintedOnFirstUse(kGrassSize, kGrassSize, paintGrass, "grass");
    return t;
}

engine::MaterialPtr roadSurface(float width) {
    auto m = std::make_shared<engine::Material>("Lit");
    m->name = "road";
    m->mainTexture = roadTexture();
    // The plane's u runs width / 10 across; the markings want exactly one repeat.
    m->textureScale = engine::Vec2(width > 0 ? 10.0f / width : 1.0f, 1.0f);
    m->doubleSided = true;
    return m;
}

engine::MaterialPtr grassSurface(Vec4 colour) {
    auto m = std::make_shared<engine::Material>("Lit", colour);
    m->name = "grass";
    m->mainTexture = grassTexture();
    m->doubleSided = true;
    return m;
}

} // namespace content::assets
