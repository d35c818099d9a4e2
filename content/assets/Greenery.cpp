/*
 * Builds each plant from a few coloured primitives in a MeshBuilder, whose mesh is then moved out
 * to the caller. Heights scale with the argument, while trunk radii and some offsets are fixed
 * sizes.
 */
#include <content/assets/Greenery.h>
#include <content/assets/MeshBuilder.h>

#include <cmath>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 kBark{0.36f, 0.25f, 0.16f, 1};
const Vec4 kNeedles{0.13f, 0.33f, 0.18f, 1};
const Vec4 kFrond{0.25f, 0.52f, 0.20f, 1};
} // namespace

engine::Mesh pineModel(float h) {
    MeshBuilder b;
    b.cylinderY(Vec3(0), 0.2f, h * 0.3f, 6, kBark);
    for (int i = 0; i < 3; ++i) {
        // Each tier starts 0.22 h higher and is narrower and lighter, yet 0.42 h tall, so the
        // tiers overlap. For h = 10 they start at 2.2, 4.4 and 6.6, and the tip reaches 10.8.
        const float f = static_cast<float>(i);
        b.cone({0, h * (0.22f + 0.22f * f), 0}, h * (0.26f - 0.06f * f), h * 0.42f, 8,
               kNeedles * (1.0f + 0.12f * f));
    }
    return std::move(b).mesh();
}

engine::Mesh palmModel(float h) {
    MeshBuilder b;
    // A trunk leaning a little, in rings.
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i) / 6;
        // The extra 0.05 of height sinks each ring into the next, hiding the steps of the lean.
        b.cylinderY({f * 0.6f, h * f, 0}, 0.22f - 0.05f * f, h / 6 + 0.05f, 6,
                    i % 2 ? kBark : kBark * 1.2f);
    }
    const Vec3 top(0.6f, h, 0);
    for (int k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) * 2 * engine::math::kPi / 7;
        const Vec3 out(std::cos(a), 0, std::sin(a));
        // `out` turned a quarter round in the level plane, giving the frond its width.
        const Vec3 side(-out.z, 0, out.x);
        const Vec3 tip = top + out * 3.2f + Vec3(0, -1.2f, 0);
        const Vec3 mid = top + out * 1.7f + Vec3(0, 0.3f, 0);
        b.quad(top - side * 0.2f, mid - side * 0.55f, mid + side * 0.55f, top + side * 0.2f,
               kFrond);
        // The tip is passed twice, so this quad narrows to a point.
        b.quad(mid - side * 0.55f, tip, tip, mid + side * 0.55f, kFrond * 0.85f);
    }
    return std::move(b).mesh();
}

engine::Mesh broadleafModel(float h, Vec4 leaves) {
    MeshBuilder b;
    b.cylinderY(Vec3(0), 0.22f, h * 0.45f, 8, kBark);
    // The crown starts at 0.375 h, below the trunk's top at 0.45 h, so no gap shows.
    b.box({0, h * 0.55f, 0}, {h * 0.55f, h * 0.35f, h * 0.55f}, leaves);
    b.box({0.3f, h * 0.78f, -0.2f}, {h * 0.42f, h * 0.28f, h * 0.42f}, leaves * 1.1f);
    b.box({-0.4f, h * 0.62f, 0.4f}, {h * 0.35f, h * 0.25f, h * 0.35f}, leaves * 0.9f);
    return std::move(b).mesh();
}

engine::Mesh hedgeModel(float length) {
    MeshBuilder b;
    b.box({0, 0.6f, 0}, {length, 1.2f, 0.9f}, Vec4(0.20f, 0.42f, 0.18f, 1));
    return std::move(b).mesh();
}

} // namespace content::assets
