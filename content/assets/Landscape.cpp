/*
 * Builds the scenery around a level from a handful of numbers and a seed. Mountains and terrain go
 * through a one-slot cache: the public function packs its arguments into a key, and the matching
 * make function runs only when that key differs from the last one. Water meshes and water
 * materials are made afresh on each call, while the landscape material is a single shared object.
 */
#include <content/assets/KeptLast.h>
#include <content/assets/Landscape.h>
#include <content/assets/MeshBuilder.h>
#include <content/assets/Synth.h>

#include <cmath>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

// Every argument that shapes the ring must be a member here, or a call differing only in the one
// left out would get the previous mesh. The defaulted comparison is exact, floats included.
struct RingArgs {
    float inner, outer;
    Vec4 rock;
    bool snow;
    unsigned seed;
    bool operator==(const RingArgs&) const = default;
};

struct TerrainArgs {
    float size, rise;
    Vec4 base;
    unsigned seed;
    bool operator==(const TerrainArgs&) const = default;
};

engine::MeshPtr makeMountainRing(float inner, float outer, Vec4 rock, bool snow, unsigned seed) {
    MeshBuilder b;
    synth::Noise noise(seed);
    constexpr int kPeaks = 34;
    // Each peak takes five draws from the noise in a fixed order, so adding, dropping or moving a
    // draw changes the mountains of every seed.
    for (int i = 0; i < kPeaks; ++i) {
        const float a =
            2 * engine::math::kPi * (static_cast<float>(i) + 0.4f * noise.next()) / kPeaks;
        const float r = inner + (outer - inner) * (0.5f + 0.5f * noise.next());
        const float h = 90 + 70 * (1 + noise.next());
        const float w = h * (1.3f + 0.3f * noise.next());
        const Vec3 at(std::cos(a) * r, -10, std::sin(a) * r);
        const float shade = 0.85f + 0.15f * noise.next();
        b.cone(at, w, h, 7, rock * shade + Vec4(0, 0, 0, 1 - shade));
        // The cap starts at 72% of the height with 28% of the width, matching the cone's taper
        // there; the extra 0.5 lifts its tip clear of the rock. With h = 160 it starts 115.2 above
        // the base and is 45.3 tall.
        if (snow && h > 120)
            b.cone(at + Vec3(0, h * 0.72f, 0), w * 0.28f, h * 0.28f + 0.5f, 7,
                   Vec4(0.94f, 0.95f, 0.97f, 1));
    }
    return b.build("mountains");
}

engine::MeshPtr makeRollingTerrain(float size, float rise, Vec4 base, unsigned seed) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "terrain";
    constexpr int kCells = 48;
    const float step = size / kCells;
    synth::Noise noise(seed);
    const float p1 = 3 * noise.next(), p2 = 3 * noise.next();
    auto height = [&](float x, float z) {
        const float h = std::sin(x * 0.011f + p1) * std::cos(z * 0.013f + p2) +
                        0.5f * std::sin(x * 0.027f + z * 0.019f + p2);
        return rise * (0.5f + 0.34f * h);
    };
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const float x = -size / 2 + step * static_cast<float>(i);
            const float z = -size / 2 + step * static_cast<float>(j);
            const float y = height(x, z);
            m->vertices.emplace_back(x, y, z);
            m->uv.emplace_back(x / 10, z / 10);
            // The floor of 0.01 keeps flat ground (rise 0) from dividing by zero.
            const float shade = 0.88f + 0.24f * (y / std::max(rise, 0.01f)) + 0.04f * noise.next();
            m->colors.push_back(Vec4(Vec3(base) * shade, 1));
        }
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // Vertices were added row by row, 49 to a row, so c is the vertex one row on from a:
            // cell i = 0, j = 1 has a = 49 and c = 98.
            const auto a = static_cast<std::uint32_t>(j * (kCells + 1) + i);
            const auto c = a + kCells + 1;
            m->triangles.insert(m->triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    m->recalculateNormals();
    for (auto& n : m->normals)
        if (n.y < 0) n = -n;
    m->changed();
    return m;
}

} // namespace

// The land of the last level built is kept for the next build that asks for the same (see
// KeptLast.h): it is looks only.
engine::MeshPtr mountainRing(float inner, float outer, Vec4 rock, bool snow, unsigned seed) {
    static KeptLast<RingArgs, engine::MeshPtr> kept;
    return kept.get(RingArgs{inner, outer, rock, snow, seed},
                    [&] { return makeMountainRing(inner, outer, rock, snow, seed); });
}

engine::MeshPtr rollingTerrain(float size, float rise, Vec4 base, unsigned seed) {
    static KeptLast<TerrainArgs, engine::MeshPtr> kept;
    return kept.get(TerrainArgs{size, rise, base, seed},
                    [&] { return makeRollingTerrain(size, rise, base, seed); });
}

engine::MeshPtr waterSurface(float size) {
    MeshBuilder b;
    const float h = size / 2;
    b.quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, Vec4(1));
    return b.build("water");
}

engine::MaterialPtr waterMaterial(Vec4 colour) {
    auto m = std::make_shared<engine::Material>("Lit", colour);
    m->name = "water";
    m->doubleSided = true;
    return m;
}

engine::MaterialPtr landscapeMaterial() {
    // Made on the first call and shared from then on, so changing it alters everything drawn with
    // it.
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "landscape";
        p->doubleSided = true;
        return p;
    }();
    return m;
}

} // namespace content::assets
