// Screens as a player sees them: the real executable renders in a window on a virtual display
// and saves a screenshot, which must show the scene, its interface and legible text where the
// layout puts them (not a blank or single-coloured picture).

#include "XvfbRun.h"

#include <gtest/gtest.h>

namespace window_screenshot_test {

namespace {

using engine::Rect;
using namespace windowtest;

struct Region {
    const char* what;
    Rect rect;
    int minColours;
};

struct Screen {
    const char* name;
    const char* options;
    const char* script; // run before the screenshot; empty for none
    std::vector<Region> regions;
};

// Tap to start, then drive ahead for a moment.
constexpr const char* kStartAndDrive = "frames 5\nclick btn_taptostart\nkey down up\nseconds 1\n";

const Rect kWholeScreen{0, 0, 1280, 720};

// Test lists name a case by its name.
[[maybe_unused]] void PrintTo(const Screen& c, std::ostream* os) {
    *os << c.name;
}

class WindowScreenshotTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowScreenshotTest, ShowsTheSceneAndItsInterface) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    const Screen& s = GetParam();
    TempDir dir;
    const auto png = dir.path() / "shot.png";
    std::string cmd = busline() + " --memory-settings --quiet " + s.options + " --frames 10" +
                      " --screenshot " + png.string();
    if (*s.script) cmd += " --script " + dir.write("s.scn", s.script).string();

    Outcome r = onVirtualDisplay(cmd);
    ASSERT_EQ(r.status, 0) << r.output;
    Picture p = loadPng(png);
    ASSERT_FALSE(p.empty()) << "no screenshot at " << png;
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    for (const Region& region : s.regions)
        EXPECT_GE(distinctColours(p, region.rect), region.minColours) << region.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowScreenshotTest,
    ::testing::Values(Screen{"Testbed",
                             "--scene testbed",
                             "",
                             {{"whole screen", kWholeScreen, 3},
                              {"label text", {440, 114, 400, 60}, 2},
                              {"add button with caption", {530, 258, 220, 60}, 3}}},
                      Screen{"MainMenu",
                             "--scene 0",
                             "",
                             {{"whole screen", kWholeScreen, 2},
                              {"title text", {190, 265, 900, 110}, 2}}},
                      Screen{"LevelChaseView",
                             "--scene scene1 --set check=1",
                             kStartAndDrive,
                             {{"whole screen", kWholeScreen, 6},
                              {"HUD bar", {0, 0, 1280, 90}, 3},
                              {"health value text", {30, 34, 220, 48}, 2},
                              {"road, ground and bus", {0, 200, 1280, 320}, 4}}},
                      Screen{"LevelFirstPersonView",
                             "--scene scene1 --set check=2",
                             kStartAndDrive,
                             {{"whole screen", kWholeScreen, 6},
                              {"HUD bar", {0, 0, 1280, 90}, 3},
                              {"health value text", {30, 34, 220, 48}, 2},
                              {"road and ground", {0, 200, 1280, 320}, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace window_screenshot_test
