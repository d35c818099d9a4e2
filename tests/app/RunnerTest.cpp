// The headless runner as scripts meet it: the real executable, its exit status and messages.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

RunResult runBusline(const std::string& args) {
    std::string cmd = std::string(BUSLINE_EXE) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class RunnerTest : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() /
        ("busline-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path script(const std::string& text) {
        fs::path p = dir / "s.scn";
        std::ofstream(p) << text;
        return p;
    }
    RunResult testbed(const std::string& text, const std::string& extra = "") {
        return runBusline("--headless --quiet --memory-settings --scene testbed " + extra +
                          " --script " + script(text).string());
    }
};

TEST_F(RunnerTest, ScriptErrorsExitTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\n", ":2: unknown command \"fly\""},
        {"frames ten\n", ":1: malformed integer \"ten\""},
        {"seconds 1.5.2\n", ":1: malformed number"},
        {"frames 1\nprefs set k 2147483648\n", ":2: malformed integer"},
        {"frames 1\nframes 1\nclick nobody\n", ":3: no object named \"nobody\""},
        {"expect field label Text.colour 1\n", ":1: Text has no field colour"},
        {"expect wibble 3\n", ":1: unknown condition \"wibble\""},
        {"expect text label \"open\n", ":1: unterminated quoted argument"},
        {"key down f13\n", ":1: unknown key \"f13\""},
        {"load nowhere\n", ":1: no scene \"nowhere\""},
        {"expect animation label open\n", ":1: \"label\" has no animation"},
        {"expect animation barrier fly\n", ":1: the animation of \"barrier\" has no clip \"fly\""},
    };
    for (auto& c : cases) {
        RunResult r = testbed(c.script);
        EXPECT_EQ(r.status, 2) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST_F(RunnerTest, AMalformedLineFailsBeforeAnythingRuns) {
    RunResult r = testbed("click btn_add\nframes 1\nexpect prefs testbed.clicks 1\nframes x\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(":4:"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, FailedExpectationExitsOneWithExpectedAndActual) {
    RunResult r = testbed("frames 1\nexpect text label \"clicks: 5\"\nframes 1\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(":2: expected text \"clicks: 5\", got \"clicks: 0\""),
              std::string::npos)
        << r.output;

    // The boom gate's clip is played once, over a second: then nothing plays.
    r = testbed("seconds 1.5\nexpect animation barrier open\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(":2: expected animation barrier open, got none"), std::string::npos)
        << r.output;

    r = testbed("until text label \"clicks: 1\" within 0.5\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(":1: until: expected text \"clicks: 1\""), std::string::npos)
        << r.output;
}

TEST_F(RunnerTest, SettingsPersistAcrossRunsInTheDataDir) {
    std::string dataDir = "--data-dir " + (dir / "data").string();
    RunResult r = runBusline("--headless --quiet --scene testbed " + dataDir + " --script " +
                             script("click btn_add\nframes 1\nclick btn_add\nframes 1\n").string());
    ASSERT_EQ(r.status, 0) << r.output;
    r = runBusline("--headless --quiet --scene testbed " + dataDir + " --script " +
                   script("expect prefs testbed.clicks 2\n").string());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(RunnerTest, SetStoresBeforeTheFirstSceneAndBadOptionsAreUsageErrors) {
    RunResult r = testbed("frames 1\nexpect text label \"clicks: 7\"\n", "--set testbed.clicks=7");
    EXPECT_EQ(r.status, 0) << r.output;

    for (const char* bad : {"--set testbed.clicks=x", "--set =3", "--screen 12x", "--dt -1",
                            "--ad-fill 2", "--scene 99"}) {
        RunResult u = testbed("frames 1\n", bad);
        EXPECT_EQ(u.status, 2) << bad << "\n" << u.output;
    }
}

TEST_F(RunnerTest, PrintListsComponentsAndFields) {
    RunResult r = testbed("frames 1\nprint TestbedPanel\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("TestbedPanel (tag Untagged, active true)"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("clicks = 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("label = label"), std::string::npos) << r.output;
}

} // namespace
