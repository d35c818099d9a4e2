/*
 * Builds each building as one mesh by piling overlapping solids into a local MeshBuilder and then
 * moving the mesh out, so calls share nothing but constants. Boxes are placed by their centre and
 * full extent, cylinders and cones by their base, which is why a box resting on the ground has
 * half its height as its y. Overlaps are left uncut: a detail shows because it stands a few
 * centimetres further out than what it covers, so those small z and x offsets set the layering.
 * The block and the shop also pass their builder to windowRow, once for each floor that gets
 * panes.
 */
#include <content/assets/Buildings.h>
#include <content/assets/MeshBuilder.h>

#include <algorithm>
#include <cmath>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kStorey = 3.0f;
const Vec4 kWhite{0.93f, 0.93f, 0.90f, 1};
const Vec4 kDark{0.16f, 0.16f, 0.18f, 1};

// A band of windows round the four walls at height `y`, with panes every `step` metres. Each
// pane is the outer face of a thin slab standing 7 cm proud of the wall: the slab's other five
// faces are hidden in the wall or too thin to see, and a tall block has thousands of panes.
void windowRow(MeshBuilder& b, Vec3 size, float y, float h, const Facade& f, float step) {
    // Rounding down keeps bays at least `step` wide, and a narrower wall still gets one. A 10 m
    // wall with a step of 2.6 gets 3 bays of 3.33 m, centred at -3.33, 0 and 3.33, each with a
    // pane 2.07 m wide.
    const int n = std::max(1, static_cast<int>(size.x / step));
    const float w = size.x / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float x = -size.x / 2 + w * (static_cast<float>(i) + 0.5f);
        for (float face : {1.0f, -1.0f})
            b.boxFace({x, y, face * (size.z / 2 + 0.03f)}, {w * 0.62f, h, 0.08f},
                      face > 0 ? BoxFace::Front : BoxFace::Back, f.glass);
    }
    // The side walls are divided on their own, so their bays may differ in width from those at the
    // front.
    const int m = std::max(1, static_cast<int>(size.z / step));
    const float d = size.z / static_cast<float>(m);
    for (int i = 0; i < m; ++i) {
        const float z = -size.z / 2 + d * (static_cast<float>(i) + 0.5f);
        for (float face : {1.0f, -1.0f})
            b.boxFace({face * (size.x / 2 + 0.03f), y, z}, {0.08f, h, d * 0.62f},
                      face > 0 ? BoxFace::Right : BoxFace::Left, f.glass);
    }
}

} // namespace

engine::Mesh blockModel(Vec3 size, const Facade& f) {
    MeshBuilder b;
    b.box({0, size.y / 2, 0}, size, f.wall);
    // Only whole storeys count: 10 m gives 3 floors with panes centred at 1.7, 4.7 and 7.7 m, and
    // the rest stays plain wall.
    const int floors = std::max(1, static_cast<int>(size.y / kStorey));
    for (int i = 0; i < floors; ++i)
        windowRow(b, size, kStorey * static_cast<float>(i) + 1.7f, 1.5f, f, 2.6f);
    // Parapet, lift housing, a door.
    b.box({0, size.y + 0.3f, 0}, {size.x + 0.3f, 0.6f, size.z + 0.3f}, f.trim);
    // Its base is at roof level, so the lowest 0.6 m is sunk in the trim slab, which covers the
    // whole roof.
    b.box({size.x * 0.2f, size.y + 1.2f, -size.z * 0.15f}, {3, 2.4f, 3}, f.wall * 0.85f);
    // Reaches 11 cm out from the wall, past the panes at 7 cm, so it covers any ground-floor pane
    // behind it.
    b.box({0, 1.1f, size.z / 2 + 0.06f}, {1.8f, 2.2f, 0.1f}, kDark);
    return std::move(b).mesh();
}

engine::Mesh shopModel(Vec3 size, const Facade& f, Vec4 awning) {
    MeshBuilder b;
    b.box({0, size.y / 2, 0}, size, f.wall);
    // The shop window and door under the awning.
    b.box({0, 1.6f, size.z / 2 + 0.04f}, {size.x * 0.86f, 2.4f, 0.08f}, f.glass);
    b.box({0, 3.2f, size.z / 2 + 0.06f}, {size.x, 0.5f, 0.12f}, f.trim);
    // At least two stripes, so both colours appear; an odd count has white at both ends.
    const int stripes = std::max(2, static_cast<int>(size.x / 1.2f));
    const float w = size.x / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x = -size.x / 2 + w * (static_cast<float>(i) + 0.5f);
        b.box({x, 2.95f, size.z / 2 + 0.8f}, {w, 0.12f, 1.6f}, i % 2 ? awning : kWhite);
    }
    const int floors = std::max(1, static_cast<int>(size.y / kStorey));
    // Starts at 1 because the shop window fills the ground floor; a shop under 6 m gets no row at
    // all.
    for (int i = 1; i < floors; ++i)
        windowRow(b, size, kStorey * static_cast<float>(i) + 1.7f, 1.4f, f, 2.2f);
    b.box({0, size.y + 0.2f, 0}, {size.x + 0.2f, 0.4f, size.z + 0.2f}, f.trim);
    return std::move(b).mesh();
}

engine::Mesh houseModel(Vec3 size, const Facade& f, Vec4 roof) {
    MeshBuilder b;
    b.box({0, size.y / 2, 0}, size, f.wall);
    b.gableRoof({0, size.y, 0}, size, std::min(size.x, size.z) * 0.45f, roof, f.wall);
    b.box({size.x * 0.25f, size.y + 0.9f, size.z * 0.2f}, {0.6f, 1.8f, 0.6f}, roof * 0.8f);
    b.box({-size.x * 0.22f, 1.05f, size.z / 2 + 0.05f}, {1.0f, 2.1f, 0.1f}, f.trim);
    for (float x : {size.x * 0.2f, -size.x * 0.22f})
        for (float y : {1.5f, 4.2f}) {
            // The upper windows need walls of about 5 m, which leaves 25 cm above the pane; a 4.5
            // m house has only the lower ones.
            if (y > size.y - 0.8f) continue;
            // This skips the back window too, so the rear wall is also blank there.
            if (y < 2 && x < 0) continue; // the door is there
            b.box({x, y, size.z / 2 + 0.04f}, {1.1f, 1.1f, 0.08f}, f.glass);
            b.box({x, y, -size.z / 2 - 0.04f}, {1.1f, 1.1f, 0.08f}, f.glass);
        }
    return std::move(b).mesh();
}

engine::Mesh shedModel(Vec3 size, const Facade& f) {
    MeshBuilder b;
    b.box({0, size.y / 2, 0}, size, f.wall);
    b.gableRoof({0, size.y, 0}, Vec3(size.x, 0, size.z), 1.6f, f.trim, f.wall);
    // A painted stripe round it, roller doors and a dock on the front.
    b.box({0, size.y * 0.72f, 0}, {size.x + 0.06f, 0.6f, size.z + 0.06f}, f.glass);
    // One door for each full 9 m of front: 20 m gives two, centred at -5 and 5.
    const int doors = std::max(1, static_cast<int>(size.x / 9));
    for (int i = 0; i < doors; ++i) {
        const float x =
            -size.x / 2 + size.x / static_cast<float>(doors) * (static_cast<float>(i) + 0.5f);
        b.box({x, 2.2f, size.z / 2 + 0.05f}, {4.2f, 4.4f, 0.1f}, Vec4(0.62f, 0.64f, 0.66f, 1));
        for (int k = 0; k < 8; ++k)
            b.box({x, 0.4f + 0.5f * static_cast<float>(k), size.z / 2 + 0.11f},
                  {4.2f, 0.05f, 0.02f}, Vec4(0.5f, 0.52f, 0.54f, 1));
    }
    // The dock rises to 1.2 m against the wall, hiding the foot of the doors behind it.
    b.box({0, 0.6f, size.z / 2 + 1.0f}, {size.x * 0.8f, 1.2f, 2.0f}, Vec4(0.55f, 0.55f, 0.52f, 1));
    return std::move(b).mesh();
}

engine::Mesh tankModel(float radius, float height, Vec4 colour) {
    MeshBuilder b;
    // At 0.6 of the radius on both axes the legs stand 0.85 of it from the centre, under the
    // tank's rim.
    for (float x : {-radius * 0.6f, radius * 0.6f})
        for (float z : {-radius * 0.6f, radius * 0.6f})
            b.box({x, 0.75f, z}, {0.25f, 1.5f, 0.25f}, kDark);
    b.cylinderY({0, 1.5f, 0}, radius, height, 16, colour);
    b.cone({0, 1.5f + height, 0}, radius, radius * 0.3f, 16, colour * 0.9f);
    b.box({radius + 0.2f, 1.5f + height / 2, 0}, {0.1f, height, 0.6f}, kDark);
    return std::move(b).mesh();
}

engine::Mesh chimneyModel(float height) {
    MeshBuilder b;
    const Vec4 brick{0.55f, 0.28f, 0.20f, 1};
    b.cylinderY({0, 0, 0}, 1.6f, height * 0.5f, 12, brick);
    b.cylinderY({0, height * 0.5f, 0}, 1.2f, height * 0.5f, 12, brick * 0.92f);
    // Slightly wider than the 1.2 m upper stage, or the band would be buried inside it.
    b.cylinderY({0, height * 0.82f, 0}, 1.3f, 0.8f, 12, kWhite);
    b.cylinderY({0, height - 0.4f, 0}, 1.25f, 0.4f, 12, kDark);
    return std::move(b).mesh();
}

engine::Mesh barnModel(Vec3 size) {
    MeshBuilder b;
    const Vec4 red{0.62f, 0.16f, 0.12f, 1};
    b.box({0, size.y / 2, 0}, size, red);
    b.gableRoof({0, size.y, 0}, size, size.x * 0.42f, Vec4(0.28f, 0.28f, 0.30f, 1), red);
    b.box({0, 2.0f, size.z / 2 + 0.05f}, {3.6f, 4.0f, 0.1f}, red * 0.8f);
    b.box({0, 2.0f, size.z / 2 + 0.11f}, {3.8f, 0.25f, 0.02f}, kWhite);
    b.box({0, 4.0f, size.z / 2 + 0.11f}, {3.8f, 0.25f, 0.02f}, kWhite);
    return std::move(b).mesh();
}

engine::Mesh hutModel(Vec4 colour) {
    MeshBuilder b;
    b.box({0, 1.3f, 0}, {2.4f, 2.6f, 2.2f}, colour);
    for (int i = 0; i < 5; ++i)
        b.box({-1.0f + 0.5f * static_cast<float>(i), 1.3f, 1.12f}, {0.22f, 2.6f, 0.02f}, kWhite);
    b.gableRoof({0, 2.6f, 0}, {2.4f, 0, 2.2f}, 0.9f, kWhite, colour);
    // Stands 2 cm further out than the stripes, so it hides the middle one behind it.
    b.box({0, 1.0f, 1.13f}, {0.8f, 1.8f, 0.04f}, colour * 0.7f);
    return std::move(b).mesh();
}

engine::Mesh churchModel() {
    MeshBuilder b;
    const Vec4 stone{0.74f, 0.70f, 0.62f, 1}, slate{0.30f, 0.32f, 0.36f, 1};
    // Shifted to z = -2, the nave runs from -12 to 8; the tower spans 6.5 to 11.5, overlapping it
    // by 1.5 m and keeping the whole church roughly centred.
    const Vec3 nave(9, 8, 20);
    b.box({0, nave.y / 2, -2}, nave, stone);
    b.gableRoof({0, nave.y, -2}, nave, 4.5f, slate, stone);
    b.box({0, 8, 9}, {5, 16, 5}, stone);
    b.cone({0, 16, 9}, 3.4f, 9, 4, slate);
    for (float z : {-8.0f, -3.0f, 2.0f})
        for (float s : {-1.0f, 1.0f})
            b.box({s * 4.53f, 4.5f, z}, {0.08f, 3.2f, 1.2f}, Vec4(0.3f, 0.35f, 0.55f, 1));
    b.box({0, 1.6f, 11.55f}, {1.8f, 3.2f, 0.1f}, Vec4(0.35f, 0.22f, 0.12f, 1));
    return std::move(b).mesh();
}

} // namespace content::assets
