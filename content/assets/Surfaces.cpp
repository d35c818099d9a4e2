#include <content/assets/Surfaces.h>
#include <content/assets/Synth.h>

#include <algorithm>

namespace content::assets {

using engine::Vec4;

namespace {

// Width across the road, length along it (one texture repeat is 10 m of road).
constexpr int kRoadWidth = 128, kRoadLength = 256;
constexpr float kEdgeLine = 0.035f; // share of the width from each side
constexpr float kLineWidth = 0.02f;
constexpr float kDash = 0.3f; // share of the 10 m that is painted

engine::TexturePtr makeRoad() {
    auto t = std::make_shared<engine::Texture>(kRoadWidth, kRoadLength);
    synth::Noise noise(11);
    for (int y = 0; y < kRoadLength; ++y)
        for (int x = 0; x < kRoadWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kRoadWidth;
            const float v = (static_cast<float>(y) + 0.5f) / kRoadLength;
            const float grit = 0.03f * noise.next();
            Vec4 c(0.23f + grit, 0.23f + grit, 0.25f + grit, 1);
            const bool edge = std::abs(u - kEdgeLine) < kLineWidth * 0.5f ||
                              std::abs(u - (1 - kEdgeLine)) < kLineWidth * 0.5f;
            const bool centre = std::abs(u - 0.5f) < kLineWidth * 0.5f && v < kDash;
            if (edge || centre) c = Vec4(0.92f, 0.92f, 0.88f, 1);
            t->setPixel(x, y, c);
        }
    t->name = "road";
    t->changed();
    return t;
}

engine::TexturePtr makeGrass() {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(kSize, kSize);
    synth::Noise noise(5);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Light and dark blades around white, so the material's colour sets the hue.
            const float n = noise.next();
            const float shade = 0.92f + 0.14f * n;
            t->setPixel(x, y, Vec4(shade * (0.96f + 0.04f * n), shade, shade * 0.94f, 1));
        }
    t->name = "grass";
    t->changed();
    return t;
}

} // namespace

engine::TexturePtr roadTexture() {
    static const engine::TexturePtr t = makeRoad();
    return t;
}

engine::TexturePtr grassTexture() {
    static const engine::TexturePtr t = makeGrass();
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
