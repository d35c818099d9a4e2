// The car stages' immediate-mode screens lay out in a 480 by 320 reference space stretched to
// the screen, each axis on its own; what they draw must land where the screen's pixels are.

#include "GuiFixture.h"

namespace gui_layout_test {

using namespace engine;
using guitest::GuiTest;
using guitest::onScreen;

namespace {

struct LayoutCase {
    const char* name;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
    int width, height;
    Rect reference;
    Rect expected; // screen GUI pixels
};

class ReferenceLayout : public GuiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ReferenceLayout, StretchesEachAxisToTheScreen) {
    const LayoutCase& c = GetParam();
    screenSize(c.width, c.height);
    screen([&] {
        GUI::setMatrix(guitest::referenceLayout());
        GUI::button(c.reference);
    });
    frame();

    ASSERT_EQ(commands().size(), 1u);
    const Rect r = onScreen(commands()[0]);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReferenceLayout,
    ::testing::Values(
        LayoutCase{"TitleStartButtonOn960x640", 960, 640, {0, 190, 105, 80}, {0, 380, 210, 160}},
        LayoutCase{"OverlaySoundSwitchOn1920x1080",
                   1920,
                   1080,
                   {346, 10, 115, 43},
                   {1384, 33.75f, 460, 145.125f}},
        LayoutCase{"GearToggleOn960x640", 960, 640, {380, 55, 60, 110}, {760, 110, 120, 220}},
        LayoutCase{"ReferenceSizeIsOneToOne", 480, 320, {250, 0, 180, 60}, {250, 0, 180, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stretched button takes exactly the pixels it covers: the overlay's sound switch on a
// 1920 by 1080 screen spans (1384, 33.75) to (1844, 178.875).
struct EdgeCase {
    const char* name;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
    Vec2 at; // screen GUI pixels
    bool clicks;
};

class StretchedButtonEdges : public GuiTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(StretchedButtonEdges, CatchTheCoveredPixelsOnly) {
    screenSize(1920, 1080);
    int clicks = 0;
    screen([&] {
        GUI::setMatrix(guitest::referenceLayout());
        if (GUI::button({346, 10, 115, 43})) ++clicks;
    });
    tap(GetParam().at);
    frames(2);
    EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Points, StretchedButtonEdges,
                         ::testing::Values(EdgeCase{"TopLeftCorner", {1384.1f, 33.9f}, true},
                                           EdgeCase{"BottomRightCorner", {1843.9f, 178.8f}, true},
                                           EdgeCase{"LeftOfIt", {1383.9f, 100}, false},
                                           EdgeCase{"RightOfIt", {1844.1f, 100}, false},
                                           EdgeCase{"AboveIt", {1500, 33.6f}, false},
                                           EdgeCase{"BelowIt", {1500, 179}, false},
                                           // Where the unstretched rectangle would be.
                                           EdgeCase{"AtTheReferenceRectangle", {400, 30}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace gui_layout_test
