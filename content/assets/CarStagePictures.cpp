#include <content/assets/CarStagePictures.h>
#include <content/assets/Numerals.h>
#include <content/assets/TexturePainter.h>

#include <map>
#include <string>
#include <utility>

namespace content::assets {

using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kStagePictureWhite{1, 1, 1, 1};
const Vec4 kStagePictureShadow{0, 0, 0, 0.35f};
const Vec4 kPanelTop{0.16f, 0.20f, 0.32f, 0.95f};
const Vec4 kPanelBottom{0.08f, 0.10f, 0.18f, 0.95f};

// A round badge with a darker rim, the background of the sound switch's two pictures.
TexturePainter badge() {
    TexturePainter p(256, 140);
    p.roundedRect({6, 10, 244, 124}, 60, kStagePictureShadow, kStagePictureShadow);
    p.roundedRect({4, 4, 244, 124}, 60, kPanelTop, kPanelBottom);
    return p;
}

void speaker(TexturePainter& p) {
    p.polygon({{70, 52}, {92, 52}, {120, 28}, {120, 108}, {92, 84}, {70, 84}}, kStagePictureWhite);
}

} // namespace

engine::TexturePtr startButtonPicture() {
    TexturePainter p(256, 200);
    p.roundedRect({8, 16, 240, 176}, 36, kStagePictureShadow, kStagePictureShadow);
    p.roundedRect({6, 8, 240, 176}, 36, {0.38f, 0.86f, 0.36f, 1}, {0.12f, 0.58f, 0.20f, 1});
    p.roundedRect({18, 16, 216, 60}, 28, {1, 1, 1, 0.28f}, {1, 1, 1, 0.04f});
    p.polygon({{100, 56}, {100, 136}, {166, 96}}, kStagePictureWhite);
    return p.texture("startButton");
}

engine::TexturePtr soundOnPicture() {
    TexturePainter p = badge();
    speaker(p);
    p.stroke({arc({122, 68}, {22, 22}, -50, 50, 10), arc({122, 68}, {40, 40}, -50, 50, 12)}, 9,
             kStagePictureWhite);
    return p.texture("soundOn");
}

engine::TexturePtr soundMutePicture() {
    TexturePainter p = badge();
    speaker(p);
    p.stroke({{{140, 46}, {184, 90}}, {{184, 46}, {140, 90}}}, 11, {1.0f, 0.36f, 0.30f, 1});
    return p.texture("soundMute");
}

engine::TexturePtr crossPromotionPicture() {
    TexturePainter p(360, 120);
    p.roundedRect({6, 6, 348, 108}, 12, {0.46f, 0.74f, 0.96f, 1}, {0.80f, 0.92f, 1.0f, 1});
    // Hills, a road and a red car on it.
    p.circle({80, 190}, 120, {0.34f, 0.64f, 0.30f, 1});
    p.circle({290, 200}, 130, {0.42f, 0.72f, 0.36f, 1});
    p.roundedRect({6, 86, 348, 22}, 0, {0.26f, 0.27f, 0.30f, 1}, {0.22f, 0.22f, 0.25f, 1});
    p.roundedRect({120, 56, 130, 30}, 12, {0.92f, 0.14f, 0.16f, 1}, {0.70f, 0.06f, 0.10f, 1});
    p.roundedRect({148, 40, 70, 26}, 10, {0.92f, 0.14f, 0.16f, 1}, {0.80f, 0.10f, 0.12f, 1});
    p.roundedRect({156, 45, 24, 16}, 4, {0.74f, 0.90f, 1.0f, 1}, {0.60f, 0.80f, 0.96f, 1});
    p.roundedRect({186, 45, 24, 16}, 4, {0.74f, 0.90f, 1.0f, 1}, {0.60f, 0.80f, 0.96f, 1});
    for (float x : {150.0f, 222.0f}) {
        p.circle({x, 88}, 14, {0.10f, 0.10f, 0.12f, 1});
        p.circle({x, 88}, 6, {0.75f, 0.76f, 0.80f, 1});
    }
    // Speed lines behind it.
    p.stroke({{{40, 62}, {100, 62}}, {{60, 74}, {110, 74}}}, 5, {1, 1, 1, 0.8f});
    // The frame goes on last, over the hills that reach past the picture's edge.
    p.stroke({{{5, 5}, {355, 5}, {355, 115}, {5, 115}, {5, 5}}}, 10, {0.96f, 0.46f, 0.16f, 1});
    return p.texture("crossPromotion");
}

namespace {

engine::TexturePtr paintStageTile(int stage, bool open) {
    TexturePainter p(256, 256);
    const Vec4 top = open ? Vec4(0.99f, 0.78f, 0.20f, 1) : Vec4(0.46f, 0.48f, 0.54f, 1);
    const Vec4 bottom = open ? Vec4(0.94f, 0.50f, 0.10f, 1) : Vec4(0.30f, 0.32f, 0.38f, 1);
    p.roundedRect({4, 4, 248, 248}, 40, {0.05f, 0.06f, 0.10f, 1}, {0.05f, 0.06f, 0.10f, 1});
    p.roundedRect({14, 14, 228, 228}, 32, top, bottom);
    p.roundedRect({26, 22, 204, 80}, 26, {1, 1, 1, 0.30f}, {1, 1, 1, 0.02f});
    const Vec4 ink = open ? Vec4(0.18f, 0.10f, 0.04f, 1) : Vec4(0.86f, 0.88f, 0.92f, 1);
    paintNumber(p, stage, {128, 128}, 120, 20, ink);
    return p.texture("stage" + std::to_string(stage) + (open ? "Open" : "Locked"));
}

} // namespace

engine::TexturePtr stageTilePicture(int stage, bool open) {
    // Painted once per run of the game: the board is built anew every time it is shown, and
    // its forty tiles take longer to paint than the rest of the board to build. Nothing
    // changes a tile's picture once painted.
    static std::map<std::pair<int, bool>, engine::TexturePtr> painted;
    engine::TexturePtr& tile = painted[{stage, open}];
    if (!tile) tile = paintStageTile(stage, open);
    return tile;
}

} // namespace content::assets
