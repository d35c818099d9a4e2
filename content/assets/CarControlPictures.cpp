/*
 * Each picture is built up in layers on a TexturePainter, so the order of calls matters: shadow
 * first, then the body, then shine and marks over it. Positions are in texels, with y growing
 * downward. Small helpers lay out the shapes that come in pairs, and the paint functions give them
 * sizes, colours and a texture name; the steering wheel and the sky are drawn directly. The
 * exported functions at the end keep each finished texture in a static of their own.
 */
#include <content/assets/CarControlPictures.h>
#include <content/assets/TexturePainter.h>

namespace content::assets {

using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kCarPictureWhite{1, 1, 1, 1};
const Vec4 kCarPictureShadow{0, 0, 0, 0.35f};
// Translucent black, so the same ridge darkens the green pedal and the red one alike.
const Vec4 kCarPictureRidge{0, 0, 0, 0.28f};

// A pedal of `w` by `h` texels: a rounded plate with a shine along its top and ridges across.
engine::TexturePtr pedal(int w, int h, Vec4 top, Vec4 bottom, std::string name) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    TexturePainter p(w, h);
    // The shadow ends 2 texels from the right and bottom edges, the plate 6 and 8, so a dark strip
    // shows on those two sides only.
    p.roundedRect({6, 10, fw - 8, fh - 12}, 22, kCarPictureShadow, kCarPictureShadow);
    p.roundedRect({4, 4, fw - 10, fh - 12}, 22, top, bottom);
    p.roundedRect({14, 12, fw - 30, fh * 0.12f}, 14, {1, 1, 1, 0.30f}, {1, 1, 1, 0.04f});
    // Ridges are spaced by the pedal's height and stop 30 texels above its lower edge: at 180 high
    // they fall near 50, 76, 101 and 126, and the next, at 151, is past the limit of 150.
    for (float y = fh * 0.28f; y < fh - 30; y += fh * 0.14f)
        p.stroke({{{26, y}, {fw - 32, y}}}, 9, kCarPictureRidge);
    return p.texture(std::move(name));
}

// A round button face with a letter or an arrow drawn by `mark`.
template <class Mark>
engine::TexturePtr roundFace(Vec4 top, Vec4 bottom, Mark mark, std::string name) {
    TexturePainter p(128, 128);
    p.circle({66, 68}, 60, kCarPictureShadow);
    p.circle({64, 64}, 60, top);
    // The inner disc is smaller and sits 6 texels lower, which leaves the lighter rim 16 texels
    // thick at the top but 4 at the bottom, like light from above.
    p.circle({64, 70}, 50, bottom);
    mark(p);
    return p.texture(std::move(name));
}

// A tall toggle face with an arrow pointing up or down.
engine::TexturePtr toggleFace(Vec4 top, Vec4 bottom, bool up, std::string name) {
    TexturePainter p(120, 220);
    p.roundedRect({6, 10, 112, 206}, 26, kCarPictureShadow, kCarPictureShadow);
    p.roundedRect({4, 4, 110, 206}, 26, top, bottom);
    // The two arrows mirror each other about y = 110, half the height: tips 40 and 180, bases 100
    // and 120. The shaft starts 4 texels inside the head so no gap shows between them.
    const float tip = up ? 40.0f : 180.0f, base = up ? 100.0f : 120.0f;
    p.polygon({{60, tip}, {100, base}, {20, base}}, kCarPictureWhite);
    p.stroke({{{60, up ? 96.0f : 124.0f}, {60, up ? 176.0f : 44.0f}}}, 22, kCarPictureWhite);
    return p.texture(std::move(name));
}

engine::TexturePtr paintGasPedalPicture() {
    return pedal(150, 180, {0.42f, 0.84f, 0.40f, 0.92f}, {0.14f, 0.52f, 0.20f, 0.92f}, "gasPedal");
}

engine::TexturePtr paintBrakePedalPicture() {
    return pedal(150, 100, {0.94f, 0.36f, 0.30f, 0.92f}, {0.62f, 0.12f, 0.12f, 0.92f},
                 "brakePedal");
}

engine::TexturePtr paintFirstGearPicture() {
    return roundFace(
        {0.36f, 0.62f, 0.96f, 0.95f}, {0.18f, 0.38f, 0.80f, 0.95f},
        [](TexturePainter& p) {
            p.stroke({{{52, 46}, {68, 34}, {68, 96}}, {{50, 96}, {86, 96}}}, 11, kCarPictureWhite);
        },
        "gearFirst");
}

engine::TexturePtr paintReverseGearPicture() {
    return roundFace(
        {1.0f, 0.66f, 0.24f, 0.95f}, {0.86f, 0.40f, 0.10f, 0.95f},
        [](TexturePainter& p) {
            std::vector<Vec2> bowl = arc({62, 52}, {20, 18}, 90, -90, 12);
            // The added points lie on the stem at x = 46, at the heights of the arc's ends (52
            // less and plus 18), so the bowl joins the stem in one unbroken line.
            bowl.insert(bowl.begin(), {46, 34});
            bowl.push_back({46, 70});
            p.stroke({{{46, 96}, {46, 34}}, bowl, {{58, 70}, {84, 96}}}, 11, kCarPictureWhite);
        },
        "gearReverse");
}

engine::TexturePtr paintForwardPicture() {
    return toggleFace({0.34f, 0.74f, 0.40f, 0.92f}, {0.14f, 0.46f, 0.22f, 0.92f}, true, "ileri");
}

engine::TexturePtr paintReversePicture() {
    return toggleFace({0.96f, 0.56f, 0.22f, 0.92f}, {0.74f, 0.30f, 0.08f, 0.92f}, false, "geri");
}

engine::TexturePtr paintSteeringWheelPicture() {
    TexturePainter p(256, 256);
    const Vec2 c{128, 128};
    const Vec4 rim{0.14f, 0.14f, 0.16f, 0.95f}, grip{0.26f, 0.26f, 0.30f, 0.95f};
    p.stroke({arc(c, {108, 108}, 0, 360, 48)}, 26, rim);
    p.stroke({arc(c, {108, 108}, 60, 120, 10)}, 26, grip);
    // Three spokes to a hub, and a yellow mark at the top so a turn shows.
    p.stroke({{{24, 128}, {232, 128}}, {c, {128, 230}}}, 20, rim);
    // Drawn after the spokes to cover the place where they meet. Hub and rim share the picture's
    // middle, so turning it about that point moves only the spokes, grips and mark.
    p.circle(c, 34, grip);
    p.circle(c, 16, rim);
    p.roundedRect({118, 6, 20, 28}, 6, {0.98f, 0.76f, 0.16f, 1}, {0.98f, 0.66f, 0.10f, 1});
    return p.texture("steeringWheel");
}

engine::TexturePtr paintSkyPicture() {
    TexturePainter p(256, 128);
    p.roundedRect({0, 0, 256, 128}, 0, {0.30f, 0.55f, 0.90f, 1}, {0.78f, 0.88f, 0.98f, 1});
    for (Vec2 at : {Vec2(50, 40), Vec2(170, 28), Vec2(215, 70)}) {
        p.circle(at, 14, {1, 1, 1, 0.75f});
        p.circle(at + Vec2(16, 4), 11, {1, 1, 1, 0.75f});
        // Subtracting a negative y puts the left puff 5 texels lower: for the cloud at (50, 40) it
        // is at (34, 45).
        p.circle(at - Vec2(16, -5), 9, {1, 1, 1, 0.75f});
    }
    return p.texture("sky");
}

} // namespace

// Each picture is painted once per run of the game: a car stage is built anew at every start,
// retry and return, and a picture never changes once painted.
engine::TexturePtr gasPedalPicture() {
    // Painting waits for the first call. Later calls return the same texture, so a change made
    // through one pointer would show wherever the picture is used.
    static const engine::TexturePtr picture = paintGasPedalPicture();
    return picture;
}
engine::TexturePtr brakePedalPicture() {
    static const engine::TexturePtr picture = paintBrakePedalPicture();
    return picture;
}
engine::TexturePtr firstGearPicture() {
    static const engine::TexturePtr picture = paintFirstGearPicture();
    return picture;
}
engine::TexturePtr reverseGearPicture() {
    static const engine::TexturePtr picture = paintReverseGearPicture();
    return picture;
}
engine::TexturePtr forwardPicture() {
    static const engine::TexturePtr picture = paintForwardPicture();
    return picture;
}
engine::TexturePtr reversePicture() {
    static const engine::TexturePtr picture = paintReversePicture();
    return picture;
}
engine::TexturePtr steeringWheelPicture() {
    static const engine::TexturePtr picture = paintSteeringWheelPicture();
    return picture;
}
engine::TexturePtr skyPicture() {
    static const engine::TexturePtr picture = paintSkyPicture();
    return picture;
}

} // namespace content::assets
