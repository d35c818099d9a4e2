// The autoplay over and over in one process (--autoplay --repeat N), through the real
// executable: every pass starts again at level 1 (or where the --set values put it) on a store
// of its own, however far the pass before it went, and the player's own settings are neither
// read nor written. Under the sanitizer build the leak check at exit covers every pass.

#include "RunBusline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace repeated_autoplay_test {

namespace {

namespace fs = std::filesystem;

class RepeatedAutoplayTest : public testing_app::RunDirTest {
protected:
    RepeatedAutoplayTest() : RunDirTest("busline-repeat-") {}
};

// The lines that say how the passes went: the pass lines and the levels, with the times cut
// off ("level 1: complete").
std::vector<std::string> passesAndLevels(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("autoplay: pass ")) out.push_back(line);
        if (line.starts_with("level ")) {
            const auto colon = line.find(':');
            const auto result = line.rfind(", ");
            out.push_back(line.substr(0, colon + 1) + line.substr(result + 1));
        }
    }
    return out;
}

TEST_F(RepeatedAutoplayTest, EveryPassStartsOverOnAStoreOfItsOwn) {
    struct Case {
        std::string args;
        std::vector<std::string> expected;
    } cases[] = {
        {"--repeat 3 --levels 2",
         {"autoplay: pass 1 of 3", "level 1: complete", "level 2: complete",
          "autoplay: pass 2 of 3", "level 1: complete", "level 2: complete",
          "autoplay: pass 3 of 3", "level 1: complete", "level 2: complete"}},
        // The --set values go into every pass's store.
        {"--repeat 2 --levels 1 --set clearedlevel=5",
         {"autoplay: pass 1 of 2", "level 5: complete", "autoplay: pass 2 of 2",
          "level 5: complete"}},
    };
    for (const Case& c : cases) {
        // Where the player's settings would be.
        const fs::path data = dir / "player";
        const auto r =
            testing_app::runCommand("env XDG_DATA_HOME=" + data.string() + " " + BUSLINE_EXE +
                                    " --headless --quiet --autoplay " + c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.output;
        EXPECT_EQ(passesAndLevels(r.output), c.expected) << c.args << "\n" << r.output;
        EXPECT_FALSE(fs::exists(data)) << c.args;
    }
}

} // namespace

} // namespace repeated_autoplay_test
