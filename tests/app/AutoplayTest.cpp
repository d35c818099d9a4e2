// The autoplay through the real game from its main menu: a level that is not done in time is
// retried three times and then named in the failure; the wall-time cap ends a run; a script
// and the autoplay do not go together.

#include "RunBusline.h"

#include <app/GameSession.h>
#include <app/autopilot/Autoplay.h>
#include <game/bus/PickpointCounter.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace autoplay_test {

namespace {

using app::autopilot::AutoplayLimits;
using app::autopilot::LevelResult;

struct Autoplayed {
    int status;
    std::string out, err;
    std::vector<LevelResult> results;
};

Autoplayed autoplay(const AutoplayLimits& limits) {
    app::Options o;
    o.headless = o.memorySettings = o.quiet = o.autoplay = true;
    app::GameSession session(o);
    std::string error;
    EXPECT_TRUE(session.start(error)) << error;
    Autoplayed a;
    std::ostringstream out, err;
    a.status = app::autopilot::runAutoplay(session, limits, out, err, &a.results);
    a.out = out.str();
    a.err = err.str();
    game::pickpointCounter = 0;
    return a;
}

TEST(AutoplayTest, RetriesAFailedLevelThreeTimesThenNamesIt) {
    AutoplayLimits limits;
    limits.levelSeconds = 2; // no level is done this soon
    const Autoplayed a = autoplay(limits);
    EXPECT_EQ(a.status, 1);
    ASSERT_EQ(a.results.size(), 4u) << a.out << a.err;
    for (const LevelResult& r : a.results) {
        EXPECT_EQ(r.level, 1);
        EXPECT_FALSE(r.complete);
        EXPECT_EQ(r.pickUpsNeeded, 2);
        EXPECT_EQ(r.fuelAtStart, 100);
        EXPECT_NEAR(r.gameSeconds, 2, 0.1);
    }
    EXPECT_NE(a.out.find("level 1: pick-ups 0/2, fuel 98/100 s left, 2.0 s of game time, "
                         "failed (not done after 2 s)\n"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.err.find("autoplay: level 1 failed 4 times"), std::string::npos) << a.err;
}

TEST(AutoplayTest, EndsWhenTheWallTimeCapRunsOut) {
    AutoplayLimits limits;
    limits.wallSeconds = 0;
    const Autoplayed a = autoplay(limits);
    EXPECT_EQ(a.status, 1);
    EXPECT_TRUE(a.results.empty());
    EXPECT_NE(a.err.find("autoplay: the wall-time cap of 0 s ran out"), std::string::npos) << a.err;
}

using Ran = testing_app::RunResult;

// The executable with `args`, and a script of `text` when there is one.
Ran busline(const std::string& args, const std::string& text = "") {
    std::string all = "--headless --quiet --memory-settings " + args;
    std::string file;
    if (!text.empty()) {
        file = ::testing::TempDir() + "autopilot-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".scn";
        std::ofstream(file) << text;
        all += " --script " + file;
    }
    const Ran r = testing_app::runBusline(all);
    if (!file.empty()) std::remove(file.c_str());
    return r;
}

TEST(AutoplayTest, IsAUsageErrorWithAScript) {
    const Ran r = busline("--autoplay --script none.scn");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("autopilot on"), std::string::npos) << r.output;
}

TEST(AutopilotCommandTest, TakesOnlyOnAndOff) {
    const Ran r =
        busline("--scene testbed", "autopilot on\nframes 2\nautopilot off\nautopilot maybe\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(":4: usage: autopilot on|off"), std::string::npos) << r.output;
}

// Through level 1 as a script drives it: the driver takes the bus to the first stop and
// stands there until the pick-up is made.
TEST(AutopilotCommandTest, DrivesLevelOneToItsFirstStop) {
    if (busline("", "load scene1\nframes 2\nexpect exists p1_1 true\n").status != 0)
        GTEST_SKIP() << "scene1 has no stops yet";
    const Ran r = busline("", R"(load scene1
frames 2
click btn_taptostart
frames 1
until active "Bus 2" true within 2
autopilot on
until field "Bus 2" CarController.canControl false within 60
expect log "pickpointCounter :1"
autopilot off
seconds 2
expect field "Bus 2" CarController.currentSpeed < 0.5
expect field "Bus 2" CarController.currentSpeed > -0.5
)");
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace

} // namespace autoplay_test
