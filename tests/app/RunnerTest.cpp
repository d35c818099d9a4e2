// The headless runner as scripts meet it: the real executable, its exit status and messages.

#include "RunBusline.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace runner_test {

namespace {

namespace fs = std::filesystem;
using testing_app::runBusline;
using testing_app::RunResult;

// The base class makes the folder in SetUp, so script() can only be called from a test body, not
// from a constructor.
class RunnerTest : public testing_app::RunDirTest {
protected:
    RunnerTest() : RunDirTest("busline-runner-") {}

    // Each call writes the same s.scn, so a second script replaces the first. That works because
    // runBusline returns only after its process has ended. The unnamed stream is destroyed at the
    // end of its statement, which flushes and closes the file before another process opens it.
    fs::path script(const std::string& text) {
        fs::path p = dir / "s.scn";
        std::ofstream(p) << text;
        return p;
    }
    // With --memory-settings no run sees what another stored, so a script here can count on the
    // clicks starting at 0 unless `extra` sets them.
    RunResult testbed(const std::string& text, const std::string& extra = "") {
        return runBusline("--headless --quiet --memory-settings --scene testbed " + extra +
                          " --script " + script(text).string());
    }
};

TEST_F(RunnerTest, ScriptErrorsExitTwoNamingTheLine) {
    struct Case {
        const char* script;
        // A piece of the output, beginning at the line number: whatever is printed before it is
        // not compared.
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

// Status 1 is kept for a sound script whose expectation failed, so a caller can tell it from a
// mistyped script (status 2). Three forms are covered: a text, an animation that has ended, and an
// `until` that runs out of time.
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

    // Again no click is sent, so the wait can only end by its limit of half a second. The failure
    // is reported on the line of the `until` itself.
    r = testbed("until text label \"clicks: 1\" within 0.5\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(":1: until: expected text \"clicks: 1\""), std::string::npos)
        << r.output;
}

// Both runs leave out --memory-settings, which would keep the settings off the disk. They are
// separate processes, so the count can pass from one to the other only through the data folder.
TEST_F(RunnerTest, SettingsPersistAcrossRunsInTheDataDir) {
    std::string dataDir = "--data-dir " + (dir / "data").string();
    RunResult r = runBusline("--headless --quiet --scene testbed " + dataDir + " --script " +
                             script("click btn_add\nframes 1\nclick btn_add\nframes 1\n").string());
    // The second run proves nothing unless the first one stored its clicks, so a failure here
    // stops the test.
    ASSERT_EQ(r.status, 0) << r.output;
    // No click is sent this time: the 2 is the sum of the two clicks in the run before.
    r = runBusline("--headless --quiet --scene testbed " + dataDir + " --script " +
                   script("expect prefs testbed.clicks 2\n").string());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(RunnerTest, SetStoresBeforeTheFirstSceneAndBadOptionsAreUsageErrors) {
    // The label shows 7 after one frame and without a click, so the value must be in the store
    // before the scene reads it.
    RunResult r = testbed("frames 1\nexpect text label \"clicks: 7\"\n", "--set testbed.clicks=7");
    EXPECT_EQ(r.status, 0) << r.output;

    for (const char* bad : {"--set testbed.clicks=x", "--set =3", "--screen 12x", "--dt -1",
                            "--ad-fill 2", "--scene 99"}) {
        // The script is sound, so status 2 can only come from the option.
        RunResult u = testbed("frames 1\n", bad);
        EXPECT_EQ(u.status, 2) << bad << "\n" << u.output;
    }
}

// Every refusal says in words what is allowed, never a number of hundreds of digits.
bool hasLongNumber(const std::string& s) {
    // Length of the current row of digits. Any other character sets it back to 0, so "0.0001"
    // never counts more than 4.
    size_t run = 0;
    for (char c : s) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
        // Twelve digits in a row still pass and the thirteenth makes the answer true.
        if (run > 12) return true;
    }
    return false;
}

// The arguments go through the shell, so '' reaches the runner as an empty argument. That is why
// the message for an empty --dt has nothing between the option's name and the colon.
TEST_F(RunnerTest, UnusableOptionsExitTwoSayingWhatIsAllowed) {
    // This folder exists, so it serves both as a usable --data-dir that conflicts with --repeat
    // and as a --script path that is no file.
    const std::string folder = dir.string();
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"--dt nan", "--dt nan: expected a number from 0.0001 to 1 (seconds)"},
        {"--dt 0", "--dt 0: expected a number from 0.0001 to 1 (seconds)"},
        {"--dt 0.00001", "--dt 0.00001: expected a number from 0.0001 to 1"},
        {"--dt 1e-300", "--dt 1e-300: expected a number from 0.0001 to 1"},
        {"--dt 1.5", "--dt 1.5: expected a number from 0.0001 to 1"},
        {"--dt ''", "--dt : expected a number"},
        {"--ad-latency nan", "--ad-latency nan: expected a number from 0 to 3600 (seconds)"},
        {"--ad-latency -1", "--ad-latency -1: expected a number from 0 to 3600"},
        {"--ad-latency 3601", "--ad-latency 3601: expected a number from 0 to 3600"},
        {"--ad-latency inf", "--ad-latency inf: expected a number from 0 to 3600"},
        {"--set k=+-1", "--set k=+-1: expected KEY=VALUE with a 32-bit integer VALUE"},
        {"--screen +-5x720", "--screen +-5x720: expected WxH"},
        {"--frames -1", "--frames -1: expected a whole number of frames, 0 or more"},
        {"--frames +-1", "--frames +-1: expected a whole number of frames, 0 or more"},
        {"--levels -2", "--levels -2: expected a whole number of levels, 0 or more"},
        {"--autoplay --repeat 0", "--repeat 0: expected a whole number of passes, 1 or more"},
        {"--repeat 2", "--repeat plays the autoplay over again: it needs --autoplay"},
        {"--autoplay --repeat 2 --data-dir " + folder, "--data-dir would not be used"},
        {"--ad-fill 2", "--ad-fill 2: expected 0 or 1"},
        {"--data-dir ''", "--data-dir: expected a folder name, got an empty one"},
        {"--script ''", "--script: expected a file name, got an empty one"},
        {"--screenshot '' --frames 1", "--screenshot: expected a file name, got an empty one"},
        {"--screenshot " + (dir / "x.png").string() + " --frames 1",
         "--screenshot needs the window"},
        {"--script " + folder, "is a folder, not a script"},
        {"--script /dev/zero", "is longer than 1 MiB"},
        {"--script " + (dir / "missing.scn").string(), "cannot be read"},
    };
    for (auto& c : cases) {
        // Were a bad value taken, the run would still end after a frame.
        std::string args = c.args;
        // Cases with a --frames or --script of their own are left alone, so that no second
        // --frames stands beside the value being tested. For example "--dt 0" becomes "--dt 0
        // --frames 1", while "--frames -1" stays as it is.
        if (args.find("--frames") == std::string::npos &&
            args.find("--script") == std::string::npos)
            args += " --frames 1";
        RunResult r = runBusline("--headless --quiet --memory-settings --scene testbed " + args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        // A value such as 1e-300 has to be echoed as it was typed; written out in decimals it
        // would be hundreds of zeros.
        EXPECT_FALSE(hasLongNumber(r.output)) << c.args << "\n" << r.output;
    }
    // The refused --screenshot case must not leave a picture behind, not even an empty file.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// The ranges are the ones the refusals above quote for --dt, --ad-latency and --frames, so a
// changed limit has to be changed in both tests.
TEST_F(RunnerTest, HelpStatesTheRanges) {
    RunResult r = runBusline("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--dt SECONDS"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Unscaled frame time in seconds, from 0.0001 to 1"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Seconds the simulated ad network takes, from 0 to 3600"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Frames to run (then exit), 0 or more"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, ScriptNumbersOutOfRangeExitTwoNamingTheLine) {
    // This is 10 to the power 400, while a double ends near 1.8e308. The number is therefore
    // refused as malformed, before any range is looked at.
    const std::string huge = "1" + std::string(400, '0'); // beyond any double
    // This is 10 to the power 39: too large for a float, which ends near 3.4e38, but well within a
    // double. It can be read as a number and fails only when it has to fit a float field.
    const std::string beyondFloat = "1" + std::string(39, '0');
    // The texts are std::string and not const char* because several are joined at run time, and a
    // pointer into such a temporary would dangle.
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"seconds 3601\n", ":1: seconds 3601: expected a number from 0 to 3600 (seconds)"},
        {"seconds -1\n", ":1: seconds -1: expected a number from 0 to 3600"},
        {"seconds " + huge + "\n", ":1: malformed number"},
        {"frames 1\nuntil timescale 1 within 100000\n",
         ":2: within 100000: expected a number from 0 to 3600"},
        {"timescale 101\n", ":1: timescale 101: expected a number from 0 to 100"},
        {"timescale -0.5\n", ":1: timescale -0.5: expected a number from 0 to 100"},
        {"move crate 1 2 200000\n", ":1: coordinate 200000: expected a number from -100000"},
        {"tap 10 " + huge + "\n", ":1: malformed number"},
        {"mouse move -100001 0\n", ":1: coordinate -100001: expected a number"},
        {"frames 1\nprefs set k +-5\n", ":2: malformed integer \"+-5\""},
        {"frames 1\nset TestbedPanel TestbedPanel.runTime " + beyondFloat + "\n",
         ":2: TestbedPanel.runTime: \"" + beyondFloat + "\" is too large for a 32-bit float"},
        {"set crate Transform.position 1,2," + beyondFloat + "\n",
         ":1: Transform.position: \"1,2," + beyondFloat + "\" holds a number too large"},
    };
    for (auto& c : cases) {
        RunResult r = testbed(c.script);
        EXPECT_EQ(r.status, 2) << c.script << "\n" << r.output;
        // Unlike the option test, this one does not check for long numbers: the float cases expect
        // the rejected value to be quoted in full, all 40 digits of it.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST_F(RunnerTest, PrintListsComponentsAndFields) {
    RunResult r = testbed("frames 1\nprint TestbedPanel\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("TestbedPanel (tag Untagged, active true)"), std::string::npos)
        << r.output;
    // The script sends no click, so the printed field still has its starting value.
    EXPECT_NE(r.output.find("clicks = 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("label = label"), std::string::npos) << r.output;
}

} // namespace

} // namespace runner_test
