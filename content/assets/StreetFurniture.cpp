/*
 * Builds street fittings from boxes and cylinders in their own space, with the pole or seat at the
 * origin. Unlike a shared mesh pointer, each call makes a fresh mesh and returns it by value, so
 * the caller owns it and can change it freely. The builder is moved from at the end because
 * nothing uses it afterwards.
 */
#include <content/assets/MeshBuilder.h>
#include <content/assets/StreetFurniture.h>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 kPole{0.35f, 0.37f, 0.40f, 1};
const Vec4 kFurnitureWhite{0.95f, 0.95f, 0.93f, 1};
const Vec4 kFurnitureRed{0.85f, 0.12f, 0.10f, 1};
} // namespace

engine::Mesh streetLightModel(float h) {
    MeshBuilder b;
    b.cylinderY(Vec3(0), 0.1f, h, 8, kPole);
    b.box({0.8f, h, 0}, {1.6f, 0.1f, 0.12f}, kPole);
    b.box({1.5f, h - 0.1f, 0}, {0.7f, 0.15f, 0.3f}, kPole);
    // The lamp's top meets the housing's underside at h - 0.175, so the pale strip is seen from
    // below.
    b.box({1.5f, h - 0.2f, 0}, {0.6f, 0.05f, 0.25f}, Vec4(1.0f, 0.95f, 0.75f, 1));
    return std::move(b).mesh();
}

engine::Mesh trafficLightModel(int lit) {
    MeshBuilder b;
    b.cylinderY(Vec3(0), 0.09f, 3.2f, 8, kPole);
    b.box({0, 3.6f, 0}, {0.45f, 1.3f, 0.3f}, Vec4(0.12f, 0.12f, 0.12f, 1));
    const Vec4 lamps[3] = {kFurnitureRed, Vec4(0.95f, 0.65f, 0.1f, 1), Vec4(0.15f, 0.8f, 0.3f, 1)};
    for (int i = 0; i < 3; ++i) {
        // A dark lamp keeps a quarter of its colour. Scaling also cuts alpha to 0.25, so 0.75 is
        // added to bring it back to 1. A `lit` outside 0 to 2 leaves all three dark.
        const Vec4 c = i == lit ? lamps[i] : lamps[i] * 0.25f + Vec4(0, 0, 0, 0.75f);
        b.box({0, 4.0f - 0.4f * static_cast<float>(i), 0.16f}, {0.28f, 0.28f, 0.04f}, c);
    }
    return std::move(b).mesh();
}

engine::Mesh roadSignModel(bool round) {
    MeshBuilder b;
    b.cylinderY(Vec3(0), 0.05f, 2.3f, 6, kPole);
    if (round) {
        b.cylinderX({0, 2.6f, 0}, 0.42f, 0.04f, 16, kFurnitureRed, kFurnitureRed);
        b.cylinderX({0, 2.6f, 0}, 0.32f, 0.06f, 16, kFurnitureWhite, kFurnitureWhite);
        // The two dark strokes sit on the +x face only, so that is the side to turn towards the
        // reader.
        b.box({0.04f, 2.6f, -0.08f}, {0.02f, 0.26f, 0.06f}, Vec4(0.1f, 0.1f, 0.1f, 1));
        b.box({0.04f, 2.6f, 0.08f}, {0.02f, 0.26f, 0.06f}, Vec4(0.1f, 0.1f, 0.1f, 1));
    } else {
        b.box({0, 2.6f, 0}, {0.06f, 0.8f, 1.2f}, Vec4(0.1f, 0.3f, 0.7f, 1));
        b.box({0.04f, 2.6f, 0}, {0.02f, 0.12f, 0.8f}, kFurnitureWhite);
    }
    return std::move(b).mesh();
}

engine::Mesh benchModel() {
    MeshBuilder b;
    const Vec4 wood{0.52f, 0.36f, 0.20f, 1};
    b.box({0, 0.45f, 0}, {0.45f, 0.06f, 1.8f}, wood);
    b.box({-0.2f, 0.8f, 0}, {0.06f, 0.4f, 1.8f}, wood);
    for (float z : {-0.75f, 0.75f})
        b.box({0, 0.22f, z}, {0.4f, 0.44f, 0.06f}, kPole);
    return std::move(b).mesh();
}

engine::Mesh fenceModel(float length, Vec4 colour) {
    MeshBuilder b;
    // For a length of 10 this gives 5 posts, 2.5 apart from -5 to 5. For 6 it gives 3 posts, 3
    // apart, as the end posts stay at the ends and the gaps stretch.
    const int posts = static_cast<int>(length / 2.5f) + 1;
    for (int i = 0; i < posts; ++i)
        b.box(
            {-length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1), 0.6f, 0},
            {0.12f, 1.2f, 0.12f}, colour);
    for (float y : {0.45f, 0.95f})
        b.box({0, y, 0}, {length, 0.1f, 0.05f}, colour);
    return std::move(b).mesh();
}

} // namespace content::assets
