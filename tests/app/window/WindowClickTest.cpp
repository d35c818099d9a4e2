// A click as a player makes it: a pointer press and release sent to the window by the X
// server (xdotool), through SDL and the window's event translation, onto a button of the
// retained interface, whose handler must run. The run waits for the handler's effect and
// fails if it does not come.

#include "XvfbRun.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtest;

struct Click {
    const char* name;
    const char* options;
    int x, y;              // window pixels, origin top left
    const char* condition; // what the handler changes
    const char* env;       // for the run
};

// Test lists name a case by its name.
[[maybe_unused]] void PrintTo(const Click& c, std::ostream* os) {
    *os << c.name;
}

class WindowClickTest : public ::testing::TestWithParam<Click> {};

TEST_P(WindowClickTest, ReachesTheButtonsHandler) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool is not installed (tools/setup)";
    const Click& c = GetParam();
    TempDir dir;
    // Frames run as fast as the machine draws them; the wait, in game seconds, is long enough
    // for the click to arrive however fast that is.
    const auto script =
        dir.write("wait.scn", std::string("until ") + c.condition + " within 300\n");
    const std::string cmd =
        std::string(c.env) + " " + busline() + " --memory-settings --quiet " + c.options +
        " --script " + script.string() + " & pid=$!\n" +
        "w=$(timeout 60 xdotool search --sync --onlyvisible --name '^Busline$' | head -n 1)\n"
        "if [ -z \"$w\" ]; then kill $pid; echo 'no window'; exit 3; fi\n"
        "xdotool mousemove --window \"$w\" " +
        std::to_string(c.x) + " " + std::to_string(c.y) + " click 1\n" + "wait $pid\n";
    Outcome r = onVirtualDisplay(cmd);
    EXPECT_EQ(r.status, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WindowClickTest,
    ::testing::Values(
        Click{"TestbedAddByMouse", "--scene testbed", 640, 288, "prefs testbed.clicks 1", ""},
        // SDL turns the mouse into a finger: the touch path, end to end.
        Click{"TestbedAddByTouch", "--scene testbed", 640, 288, "prefs testbed.clicks 1",
              "SDL_MOUSE_TOUCH_EVENTS=1"},
        Click{"LevelTapToStart", "--scene scene1", 640, 360, "active taptoStart false", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
