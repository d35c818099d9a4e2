// The autoplay through the real game from its main menu: a level that is not done in time is
// retried three times and then named in the failure; the wall-time cap ends a run; a script
// and the autoplay do not go together.

#include <app/GameSession.h>
#include <app/autopilot/Autoplay.h>
#include <game/bus/PickpointCounter.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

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

TEST(AutoplayTest, IsAUsageErrorWithAScript) {
    const std::string cmd =
        std::string(BUSLINE_EXE) +
        " --headless --quiet --memory-settings --autoplay --script none.scn 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        output.append(buf, n);
    const int st = pclose(p);
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 2);
    EXPECT_NE(output.find("autopilot on"), std::string::npos) << output;
}

} // namespace
