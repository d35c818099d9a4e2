// The runner's --profile report: level 1 driven for a moment, and at exit the frame time split
// into physics (with Bullet and the wheels), the game's components by class and the systems.

#include "RunBusline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace profile_test {

namespace {

using testing_app::runBusline;
using testing_app::RunResult;

class ProfileTest : public testing_app::RunDirTest {
protected:
    ProfileTest() : RunDirTest("busline-profile-") {}
    void SetUp() override {
        RunDirTest::SetUp();
        std::ofstream(dir / "drive.scn") << "load 2\nframes 2\nclick btn_taptostart\nframes 1\n"
                                            "until active \"Bus 2\" true within 1\n"
                                            "key down up\nseconds 2\n";
    }

    RunResult drive(const std::string& extra) {
        return runBusline("--headless --quiet --memory-settings " + extra + " --script " +
                          (dir / "drive.scn").string());
    }
};

TEST_F(ProfileTest, SplitsTheFrameTimeAtExit) {
    RunResult r = drive("--profile");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* part : {"profile: ", " frames, ", "physics (", "bullet", "wheels",
                             "components", "systems", "engine"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part << " missing in\n" << r.output;
    // The systems are listed under their heading, by name or, when a busy machine makes them
    // look cheap, folded into one "N more" line; either way the heading is not left bare.
    const auto systems = r.output.find("\nsystems");
    ASSERT_NE(systems, std::string::npos) << r.output;
    const auto next = r.output.find('\n', systems + 1);
    EXPECT_EQ(r.output.compare(next + 1, 2, "  "), 0) << r.output;
    // The physics stepped every fixed step of the two seconds driven, and more.
    const auto at = r.output.find("physics (");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stoi(r.output.substr(at + 9)), 100) << r.output;
}

TEST_F(ProfileTest, PrintsNothingUnlessAsked) {
    RunResult r = drive("");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("profile: "), std::string::npos) << r.output;
}

} // namespace

} // namespace profile_test
