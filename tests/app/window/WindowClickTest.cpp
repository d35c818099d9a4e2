// A click as a player makes it: a pointer press and release sent to the window by the X
// server (xdotool), through SDL and the window's event translation, onto a button of the
// retained interface, whose handler must run. The game waits, in frames, for the handler's
// effect and fails if it does not come.

#include "XvfbRun.h"

#include <app/GameSession.h>
#include <engine/ui/UIRect.h>

#include <gtest/gtest.h>

namespace window_click_test {

namespace {

using namespace windowtest;

enum class Gesture {
    Click,
    // Press, hold a moment, then let go and move straight on, all before the game's next
    // frame: the game is stopped while the release and the move reach it, so they arrive
    // together however fast the machine is.
    ReleaseAndMoveOn,
};

struct Click {
    const char* name;
    const char* scene;
    const char* before;    // script lines run before the click
    const char* button;    // the object to click on
    const char* condition; // what its handler changes
    const char* env;       // for the run
    Gesture gesture = Gesture::Click;
};

// Where the pointer goes after a ReleaseAndMoveOn (window pixels from the top left).
constexpr int kAwayX = 640, kAwayY = 250;

// Where the button sits on a 1280 by 720 window (pixels from the top left): the scene is
// booted here, as the window boots it, and asked.
bool rectOf(const Click& c, engine::Rect& rect) {
    app::Options options;
    options.memorySettings = true;
    options.quiet = true;
    options.scene = c.scene;
    app::GameSession session(options);
    std::string error;
    if (!session.start(error)) return false;
    session.engine().step(1.0 / 60);
    engine::Object* o = session.engine().find(c.button);
    auto* r = o ? o->getComponent<engine::UIRect>() : nullptr;
    if (!r) return false;
    rect = r->screenRect(1280, 720);
    return true;
}

std::string gesture(const Click& c, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    if (c.gesture == Gesture::Click)
        return "xdotool mousemove --window \"$w\" " + at + " click 1\n";
    return "xdotool mousemove --window \"$w\" " + at +
           " mousedown 1\n"
           "sleep 0.2\n"
           "kill -STOP $pid; stopped\n"
           // The pointer query returns once the server has sent the game both events.
           "xdotool mouseup 1 mousemove --window \"$w\" " +
           std::to_string(kAwayX) + " " + std::to_string(kAwayY) +
           " getmouselocation >/dev/null\n"
           "kill -CONT $pid\n";
}

// Test lists name a case by its name.
[[maybe_unused]] void PrintTo(const Click& c, std::ostream* os) {
    *os << c.name;
}

class WindowClickTest : public ::testing::TestWithParam<Click> {};

TEST_P(WindowClickTest, ReachesTheButtonsHandler) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    const Click& c = GetParam();
    engine::Rect rect;
    ASSERT_TRUE(rectOf(c, rect)) << "no button " << c.button << " in scene " << c.scene;
    if (c.gesture == Gesture::ReleaseAndMoveOn) {
        ASSERT_FALSE(rect.contains({float(kAwayX), float(kAwayY)})) << "moves on inside the button";
    }
    const engine::Vec2 mid = rect.center();
    TempDir dir;
    // The script prints the button once the window runs, then gives the click a bounded
    // number of frames to arrive.
    const auto script =
        dir.write("wait.scn", std::string(c.before) + "frames 2\nprint " + c.button + "\nuntil " +
                                  c.condition + " within 60\n");
    const auto out = dir.path() / "busline.out";
    const std::string cmd =
        startInBackground(out,
                          std::string("--memory-settings --scene ") + c.scene + " --script " +
                              script.string(),
                          c.env) +
        "await '^" + c.button + " (' \"$out\" || exit 3\n" + "w=$(gamewindow)\n" +
        gesture(c, static_cast<int>(mid.x), static_cast<int>(mid.y)) + "finish\n";
    Outcome r = onVirtualDisplay(cmd);
    EXPECT_EQ(r.status, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WindowClickTest,
    ::testing::Values(
        Click{"TestbedAddByMouse", "testbed", "", "btn_add", "prefs testbed.clicks 1", ""},
        // SDL turns the mouse into a finger: the touch path, end to end.
        Click{"TestbedAddByTouch", "testbed", "", "btn_add", "prefs testbed.clicks 1",
              "SDL_MOUSE_TOUCH_EVENTS=1"},
        Click{"LevelTapToStart", "scene1", "", "btn_taptostart", "active taptoStart false", ""},
        // Play opens the level selection through the loading panel.
        Click{"MainMenuPlay", "0", "", "btn_play", "scene 1", ""},
        // A quick click counts wherever the pointer goes after the release.
        Click{"TapToStartThenMoveOn", "scene1", "", "btn_taptostart", "active taptoStart false", "",
              Gesture::ReleaseAndMoveOn},
        Click{"ViewThenMoveOn", "scene1", "click btn_taptostart\n", "btn_changeView",
              "prefs check 1", "", Gesture::ReleaseAndMoveOn},
        Click{"TouchThenMoveOn", "scene1", "", "btn_taptostart", "active taptoStart false",
              "SDL_MOUSE_TOUCH_EVENTS=1", Gesture::ReleaseAndMoveOn}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace window_click_test
