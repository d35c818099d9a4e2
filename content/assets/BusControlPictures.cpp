#include <content/assets/BusControlPictures.h>
#include <content/assets/TexturePainter.h>

namespace content::assets {

using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kBusPictureWhite{1, 1, 1, 0.95f};
const Vec4 kBusPictureShadow{0, 0, 0, 0.35f};
const Vec4 kBusPictureRidge{0, 0, 0, 0.25f};

// How far a held control sinks into the screen, in texels, and how much darker it gets.
constexpr float kSink = 5;
constexpr float kHeldShade = 0.72f;
// The rim a held control lights up with.
const Vec4 kHeldRim{1.0f, 0.86f, 0.30f, 1};

Vec4 shade(Vec4 c, bool held) {
    return held ? Vec4(c.x * kHeldShade, c.y * kHeldShade, c.z * kHeldShade, c.w) : c;
}

// A pedal plate of `w` by `h` texels with ridges across its lower part and `icon` drawn on its
// upper part; held, it sits lower, darker, in a lit rim.
template <class Icon>
engine::TexturePtr pedal(int w, int h, Vec4 top, Vec4 bottom, bool held, Icon icon,
                         std::string name) {
    return TexturePainter::later(w, h, std::move(name), [=](TexturePainter& p) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float dy = held ? kSink : 0;
        if (!held)
            p.roundedRect({8, 12, fw - 12, fh - 14}, 22, kBusPictureShadow, kBusPictureShadow);
        if (held) p.roundedRect({0, dy, fw - 4, fh - 6}, 26, kHeldRim, kHeldRim);
        p.roundedRect({4, 4 + dy, fw - 12, fh - 14}, 22, shade(top, held), shade(bottom, held));
        p.roundedRect({14, 12 + dy, fw - 32, fh * 0.08f}, 10, {1, 1, 1, 0.30f}, {1, 1, 1, 0.04f});
        for (float y = fh * 0.62f; y < fh - 24; y += fh * 0.1f)
            p.stroke({{{24, y + dy}, {fw - 28, y + dy}}}, 8, kBusPictureRidge);
        icon(p, Vec2(fw * 0.5f - 2, fh * 0.34f + dy));
    });
}

// A round button face with an arrow pointing left (-1) or right (+1).
engine::TexturePtr arrowFace(float way, bool held, std::string name) {
    return TexturePainter::later(128, 128, std::move(name), [way, held](TexturePainter& p) {
        const float dy = held ? kSink * 0.6f : 0;
        const Vec4 top{0.96f, 0.96f, 0.98f, 0.80f}, bottom{0.70f, 0.72f, 0.78f, 0.80f};
        if (!held) p.circle({66, 70}, 60, kBusPictureShadow);
        const Vec2 c{64, 64 + dy};
        p.circle(c, 60, shade(top, held));
        p.circle(c + Vec2(0, 6), 50, shade(bottom, held));
        const Vec4 ink{0.12f, 0.14f, 0.20f, 0.95f};
        p.polygon({c + Vec2(32 * way, 0), c + Vec2(-2 * way, -30), c + Vec2(-2 * way, 30)}, ink);
        p.stroke({{c, c - Vec2(30 * way, 0)}}, 20, ink);
        if (held) p.stroke({arc(c, {58, 58}, 0, 360, 40)}, 6, kHeldRim);
    });
}

engine::TexturePtr paintGasPedal(bool held) {
    return pedal(
        120, 200, {0.42f, 0.84f, 0.40f, 0.90f}, {0.14f, 0.52f, 0.20f, 0.90f}, held,
        [](TexturePainter& p, Vec2 c) {
            // Two chevrons pointing ahead: more speed.
            for (float y : {-14.0f, 12.0f})
                p.stroke({{c + Vec2(-26, y + 14), c + Vec2(0, y - 10), c + Vec2(26, y + 14)}}, 10,
                         kBusPictureWhite);
        },
        held ? "busGasPedalHeld" : "busGasPedal");
}

engine::TexturePtr paintBrakePedal(bool held) {
    return pedal(
        120, 150, {0.94f, 0.36f, 0.30f, 0.90f}, {0.62f, 0.12f, 0.12f, 0.90f}, held,
        [](TexturePainter& p, Vec2 c) {
            // A ring in brackets, the sign on a brake lamp.
            p.stroke({arc(c, {17, 17}, 0, 360, 28)}, 7, kBusPictureWhite);
            p.stroke({arc(c, {30, 30}, 135, 225, 8), arc(c, {30, 30}, -45, 45, 8)}, 6,
                     kBusPictureWhite);
        },
        held ? "busBrakePedalHeld" : "busBrakePedal");
}

engine::TexturePtr paintSteerLeft(bool held) {
    return arrowFace(-1, held, held ? "steerLeftHeld" : "steerLeft");
}

engine::TexturePtr paintSteerRight(bool held) {
    return arrowFace(1, held, held ? "steerRightHeld" : "steerRight");
}

engine::TexturePtr paintSteeringWheel() {
    return TexturePainter::later(256, 256, "busSteeringWheel", [](TexturePainter& p) {
        const Vec2 c{128, 128};
        const Vec4 rim{0.14f, 0.14f, 0.16f, 0.95f}, grip{0.26f, 0.26f, 0.30f, 0.95f};
        p.stroke({arc(c, {108, 108}, 0, 360, 48)}, 26, rim);
        p.stroke({arc(c, {108, 108}, 150, 210, 10), arc(c, {108, 108}, -30, 30, 10)}, 26, grip);
        p.stroke({{{24, 128}, {232, 128}}, {c, {128, 230}}}, 20, rim);
        p.circle(c, 34, grip);
        p.circle(c, 16, rim);
    });
}

engine::TexturePtr paintWheelMount() {
    return TexturePainter::later(256, 256, "wheelMount", [](TexturePainter& p) {
        p.circle({128, 132}, 126, kBusPictureShadow);
        p.circle({128, 128}, 126, {0.20f, 0.21f, 0.24f, 0.80f});
        p.circle({128, 128}, 112, {0.08f, 0.08f, 0.10f, 0.55f});
    });
}

engine::TexturePtr paintLockedLevel() {
    return TexturePainter::later(150, 140, "lockedLevel", [](TexturePainter& p) {
        p.roundedRect({0, 0, 150, 140}, 22, {0.52f, 0.55f, 0.62f, 0.92f},
                      {0.34f, 0.36f, 0.42f, 0.92f});
        // The padlock: a shackle over a body with a keyhole.
        const Vec4 metal{0.95f, 0.80f, 0.30f, 1}, dark{0.25f, 0.20f, 0.10f, 1};
        p.stroke({arc({75, 62}, {20, 22}, 0, 180, 16)}, 9, {0.85f, 0.86f, 0.90f, 1});
        p.stroke({{{55, 62}, {55, 70}}, {{95, 62}, {95, 70}}}, 9, {0.85f, 0.86f, 0.90f, 1});
        p.roundedRect({44, 66, 62, 48}, 8, metal, {0.80f, 0.60f, 0.16f, 1});
        p.circle({75, 84}, 7, dark);
        p.polygon({{71, 86}, {79, 86}, {81, 102}, {69, 102}}, dark);
    });
}

} // namespace

// Each picture is made once per run of the game and shared from then on: every level builds its
// controls anew, and a picture never changes once painted. It is painted when first drawn, so a
// headless run never paints it.
engine::TexturePtr busGasPedalPicture(bool held) {
    static const engine::TexturePtr pictures[] = {paintGasPedal(false), paintGasPedal(true)};
    return pictures[held];
}
engine::TexturePtr busBrakePedalPicture(bool held) {
    static const engine::TexturePtr pictures[] = {paintBrakePedal(false), paintBrakePedal(true)};
    return pictures[held];
}
engine::TexturePtr steerLeftPicture(bool held) {
    static const engine::TexturePtr pictures[] = {paintSteerLeft(false), paintSteerLeft(true)};
    return pictures[held];
}
engine::TexturePtr steerRightPicture(bool held) {
    static const engine::TexturePtr pictures[] = {paintSteerRight(false), paintSteerRight(true)};
    return pictures[held];
}
engine::TexturePtr busSteeringWheelPicture() {
    static const engine::TexturePtr picture = paintSteeringWheel();
    return picture;
}
engine::TexturePtr wheelMountPicture() {
    static const engine::TexturePtr picture = paintWheelMount();
    return picture;
}
engine::TexturePtr lockedLevelPicture() {
    static const engine::TexturePtr picture = paintLockedLevel();
    return picture;
}

} // namespace content::assets
