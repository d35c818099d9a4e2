// The car stages' way in with real clicks: the X server's pointer (xdotool) on the title's
// immediate-mode start button, and on a stage of the 3D stage board, whose own ray picks it.

#include "XvfbRun.h"

#include <app/GameSession.h>
#include <engine/render/Camera.h>

#include <gtest/gtest.h>

namespace window_car_stages_test {

namespace {

using namespace windowtest;

// Clicks the window at (x, y) (pixels from the top left) once it has drawn a few frames of
// `scene` (the script then prints the object `ready`), and passes when `condition` comes to
// hold within a bounded number of frames.
Outcome clickAndWait(const std::string& scene, const std::string& ready, int x, int y,
                     const std::string& condition) {
    TempDir dir;
    const auto script =
        dir.write("wait.scn", "frames 3\nprint " + ready + "\nuntil " + condition + " within 60\n");
    const auto out = dir.path() / "busline.out";
    const std::string cmd = startInBackground(out, "--memory-settings --scene " + scene +
                                                       " --script " + script.string()) +
                            "await '^" + ready + " (' \"$out\" || exit 3\n" +
                            "w=$(gamewindow)\n"
                            "xdotool mousemove --window \"$w\" " +
                            std::to_string(x) + " " + std::to_string(y) + " click 1\nfinish\n";
    return onVirtualDisplay(cmd);
}

TEST(WindowCarStagesTest, TheTitlesStartButtonLeadsToTheStageBoard) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    // The start button is (0, 190, 105, 80) of the title's 480 by 320 layout: on a 1280 by 720
    // window, x 0 to 280 and y 427.5 to 607.5.
    Outcome r = clickAndWait("title", "mainMenu", 140, 500, "scene stageboard");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(WindowCarStagesTest, AClickOnStageOneLoadsItsScene) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    // Where the board's camera shows stage 1, from the board booted here as the window boots it.
    app::Options options;
    options.memorySettings = true;
    options.quiet = true;
    options.scene = "stageboard";
    engine::Vec3 p{0};
    {
        app::GameSession session(options);
        std::string error;
        ASSERT_TRUE(session.start(error)) << error;
        session.engine().step(1.0 / 60);
        engine::Object* stage = session.engine().find("level1");
        ASSERT_NE(stage, nullptr);
        p = engine::Camera::main()->worldToScreenPoint(stage->transform().position());
    }
    Outcome r = clickAndWait("stageboard", "level1", static_cast<int>(p.x),
                             720 - static_cast<int>(p.y), "scene scene1");
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace

} // namespace window_car_stages_test
