// The sound switch outlives the run of the game: the executable is run twice on one settings
// folder, the first run turns sound off, and the second starts with it off.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace menu_sound_across_runs_test {

namespace {

namespace fs = std::filesystem;

class MenuSoundAcrossRuns : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() /
        ("busline-menu-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless on the folder's settings with `script`; the exit status and output.
    std::pair<int, std::string> run(const std::string& script) {
        const fs::path file = dir / "run.scn";
        std::ofstream(file) << script;
        const std::string cmd = std::string(BUSLINE_EXE) + " --headless --quiet --data-dir " +
                                (dir / "data").string() + " --script " + file.string() + " 2>&1";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return {-1, "could not start " + cmd};
        std::array<char, 4096> buf;
        while (size_t n = fread(buf.data(), 1, buf.size(), p))
            output.append(buf.data(), n);
        const int st = pclose(p);
        return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, output};
    }
};

TEST_F(MenuSoundAcrossRuns, TheNextRunStartsAsThePlayerLeftIt) {
    auto first = run("expect volume 1\nclick btnSoundOn\nframes 2\nexpect prefs sound 0\n");
    ASSERT_EQ(first.first, 0) << first.second;

    auto second = run("expect prefs sound 0\nexpect active btnSoundoff true\n"
                      "expect active btnSoundOn false\nexpect volume 0\n"
                      "click btnSoundoff\nframes 2\n");
    ASSERT_EQ(second.first, 0) << second.second;

    auto third = run("expect active btnSoundOn true\nexpect volume 1\n");
    EXPECT_EQ(third.first, 0) << third.second;
}

} // namespace

} // namespace menu_sound_across_runs_test
