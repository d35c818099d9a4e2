// A click as a player makes it: a pointer press and release sent to the window by the X
// server (xdotool), through SDL and the window's event translation, onto a button of the
// retained interface, whose handler must run. The run waits for the handler's effect and
// fails if it does not come.

#include "XvfbRun.h"

#include <app/GameSession.h>
#include <engine/ui/UIRect.h>

#include <gtest/gtest.h>

namespace {

using namespace windowtest;

struct Click {
    const char* name;
    const char* scene;
    const char* button;    // the object to click on
    const char* condition; // what its handler changes
    const char* env;       // for the run
};

// Where the button sits on a 1280 by 720 window (pixels from the top left): the scene is
// booted here, as the window boots it, and asked.
bool centreOf(const Click& c, int& x, int& y) {
    app::Options options;
    options.memorySettings = true;
    options.quiet = true;
    options.scene = c.scene;
    app::GameSession session(options);
    std::string error;
    if (!session.start(error)) return false;
    session.engine().step(1.0 / 60);
    engine::Object* o = session.engine().find(c.button);
    auto* rect = o ? o->getComponent<engine::UIRect>() : nullptr;
    if (!rect) return false;
    const engine::Vec2 mid = rect->screenRect(1280, 720).center();
    x = static_cast<int>(mid.x);
    y = static_cast<int>(mid.y);
    return true;
}

// Test lists name a case by its name.
[[maybe_unused]] void PrintTo(const Click& c, std::ostream* os) {
    *os << c.name;
}

class WindowClickTest : public ::testing::TestWithParam<Click> {};

TEST_P(WindowClickTest, ReachesTheButtonsHandler) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool is not installed (tools/setup)";
    const Click& c = GetParam();
    int x = 0, y = 0;
    ASSERT_TRUE(centreOf(c, x, y)) << "no button " << c.button << " in scene " << c.scene;
    TempDir dir;
    // Frames run as fast as the machine draws them; the wait, in game seconds, is long enough
    // for the click to arrive however fast that is.
    const auto script =
        dir.write("wait.scn", std::string("until ") + c.condition + " within 300\n");
    const std::string cmd =
        std::string(c.env) + " " + busline() + " --memory-settings --quiet --scene " + c.scene +
        " --script " + script.string() + " & pid=$!\n" +
        "w=$(timeout 60 xdotool search --sync --onlyvisible --name '^Busline$' | head -n 1)\n"
        "if [ -z \"$w\" ]; then kill $pid; echo 'no window'; exit 3; fi\n"
        "xdotool mousemove --window \"$w\" " +
        std::to_string(x) + " " + std::to_string(y) + " click 1\n" + "wait $pid\n";
    Outcome r = onVirtualDisplay(cmd);
    EXPECT_EQ(r.status, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WindowClickTest,
    ::testing::Values(
        Click{"TestbedAddByMouse", "testbed", "btn_add", "prefs testbed.clicks 1", ""},
        // SDL turns the mouse into a finger: the touch path, end to end.
        Click{"TestbedAddByTouch", "testbed", "btn_add", "prefs testbed.clicks 1",
              "SDL_MOUSE_TOUCH_EVENTS=1"},
        Click{"LevelTapToStart", "scene1", "btn_taptostart", "active taptoStart false", ""},
        // Play opens the level selection through the loading panel.
        Click{"MainMenuPlay", "0", "btn_play", "scene 1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
