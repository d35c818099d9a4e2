// A full-screen ad as a player meets it in the window: it covers the level, a click closes it
// without reaching the game (the level's tap-to-start button under it stays), and the next
// click plays again.

#include "XvfbRun.h"

#include <gtest/gtest.h>

namespace window_interstitial_test {

namespace {

using namespace windowtest;

// The level is loaded under the interstitial (shown on the level selection screen and kept by
// the network) once the script prints the level's manager; the script then waits for the tap
// that starts the level. Its waits are in frames.
constexpr const char* kScript = "until interstitials 1 within 30\n"
                                "load scene1\n"
                                "frames 3\n"
                                "print GamemangerScript\n"
                                "until active taptoStart false within 60\n";

// Reads the screen with the X server's eyes. Each wait lasts as long as the game runs, whose
// own waits are bounded.
constexpr const char* kPlayer = R"(
await '^GamemangerScript (' "$out" || exit 3
w=$(gamewindow)
pixel() { import -window root -crop 1x1+$1+$2 +repage -depth 8 txt:- | sed -n 's/.*srgb(\([0-9,]*\)).*/\1/p'; }
# The ad's blue header, over where the HUD would be.
covered() { pixel 640 200 | awk -F, '{ exit !($3 > 180 && $1 < 90) }'; }
covered && echo "ad covers the level"
xdotool mousemove --window "$w" 640 360 click 1
while covered && kill -0 $pid 2>/dev/null; do sleep 0.05; done
covered || echo "ad closed"
# The tap-to-start button is yellow; had the click reached the game, it would be gone.
pixel 640 340 | awk -F, '{ exit !($1 > 200 && $2 > 150 && $3 < 100) }' && echo "level still waits"
xdotool mousemove --window "$w" 640 360 click 1
wait $pid
echo "exit $?"
)";

TEST(WindowInterstitialTest, TheClickThatClosesItDoesNotReachTheGame) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    TempDir dir;
    const auto script = dir.write("ad.scn", kScript);
    const auto out = dir.path() / "busline.out";
    const std::string cmd =
        startInBackground(out, "--memory-settings --scene 1 --ad-latency 0 --script " +
                                   script.string()) +
        kPlayer;
    Outcome r = onVirtualDisplay(cmd);
    EXPECT_NE(r.output.find("ad covers the level"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ad closed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("level still waits"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("exit 0"), std::string::npos) << r.output;
}

} // namespace

} // namespace window_interstitial_test
