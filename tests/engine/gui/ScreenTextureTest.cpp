// Screen texture elements, the pedals and the gear button: a rectangle from an anchor on the
// screen plus a pixel inset, tested against touches in touch pixels and painted by the window
// before the immediate-mode GUI.

#include "GuiFixture.h"

namespace screen_texture_test {

using namespace engine;
using guitest::GuiTest;

namespace {

struct PlaceCase {
    const char* name;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
    Vec2 anchor;
    Rect inset;
    Rect expected; // touch pixels on a 960 by 640 screen
};

class ScreenTexturePlace : public GuiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ScreenTexturePlace, RectIsTheAnchorPlusTheInset) {
    screenSize(960, 640);
    auto& element = e.createObject("element").addComponent<ScreenTexture>();
    element.texture = std::make_shared<Texture>(2, 2);
    element.anchor = GetParam().anchor;
    element.pixelInset = GetParam().inset;
    frame();

    const Rect want = GetParam().expected;
    EXPECT_EQ(element.screenRect(), want);
    // Painted in GUI pixels: the same rectangle seen from the top of the screen.
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0].kind, GuiCommandKind::ScreenTexture);
    EXPECT_EQ(commands()[0].rect, (Rect{want.x, 640 - want.yMax(), want.width, want.height}));
    EXPECT_EQ(commands()[0].matrix, Mat4(1));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ScreenTexturePlace,
    ::testing::Values(
        // The gas pedal's first-frame inset, 0.15 and 0.18 of the screen width.
        PlaceCase{"GasPedalInTheCorner", {0, 0}, {0, 0, 144, 172.8f}, {0, 0, 144, 172.8f}},
        // The brake pedal's inset reaches left of its anchor.
        PlaceCase{"BrakePedalLeftOfItsAnchor", {0.8f, 0}, {-48, 0, 144, 96}, {720, 0, 144, 96}},
        PlaceCase{
            "HangingFromTheTopMiddle", {0.5f, 1}, {-50, -100, 100, 100}, {430, 540, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
    Vec2 at; // touch pixels
    bool hit;
};

class ScreenTextureHit : public GuiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ScreenTextureHit, LeftAndBottomEdgesBelongToIt) {
    // Spans x 300 to 500 and y 50 to 130 on a 960 by 640 screen.
    screenSize(960, 640);
    auto& element = e.createObject("pedal").addComponent<ScreenTexture>();
    element.anchor = {0.25f, 0};
    element.pixelInset = {60, 50, 200, 80};
    EXPECT_EQ(element.hitTest(GetParam().at), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenTextureHit,
                         ::testing::Values(HitCase{"BottomLeftCorner", {300, 50}, true},
                                           HitCase{"LeftEdge", {300, 90}, true},
                                           HitCase{"BottomEdge", {400, 50}, true},
                                           HitCase{"JustInsideTopRight", {499.9f, 129.9f}, true},
                                           HitCase{"RightEdge", {500, 90}, false},
                                           HitCase{"TopEdge", {400, 130}, false},
                                           HitCase{"JustLeft", {299.9f, 90}, false},
                                           HitCase{"JustBelow", {400, 49.9f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiTest, ScreenTextureFollowsTheScreenSizeAndEmptyOnesTakeNoTouch) {
    auto& element = e.createObject("gear").addComponent<ScreenTexture>();
    element.anchor = {1, 1};
    element.pixelInset = {-100, -100, 100, 100};
    screenSize(960, 640);
    EXPECT_TRUE(element.hitTest({900, 600}));
    screenSize(1920, 1080);
    EXPECT_FALSE(element.hitTest({900, 600}));
    EXPECT_TRUE(element.hitTest({1900, 1000}));

    element.pixelInset = {-100, -100, 0, 100};
    EXPECT_FALSE(element.hitTest({1820, 1000}));
    element.pixelInset = {-100, -100, 100, 0};
    EXPECT_FALSE(element.hitTest({1820, 980}));
}

TEST_F(GuiTest, ScreenTexturesPaintInCreationOrderBeforeTheGui) {
    auto element = [&](const char* name) -> ScreenTexture& {
        auto& s = e.createObject(name).addComponent<ScreenTexture>();
        s.texture = std::make_shared<Texture>(1, 1);
        s.texture->name = name;
        return s;
    };
    // The GUI screen is created first, yet paints over every element.
    screen([] { GUI::box({0, 0, 10, 10}); });
    element("gas");
    element("brake").setEnabled(false);
    element("hidden").gameObject().setActive(false);
    element("blank").texture = nullptr;
    element("gear").color = {1, 1, 1, 0.5f};
    frame();

    std::vector<std::string> painted;
    for (auto& c : commands())
        painted.push_back(c.kind == GuiCommandKind::ScreenTexture ? c.texture->name : "gui");
    EXPECT_EQ(painted, (std::vector<std::string>{"gas", "gear", "gui"}));
    EXPECT_EQ(commands()[1].color, Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(gui().screenTextures().size(), 2u);
}

} // namespace

} // namespace screen_texture_test
