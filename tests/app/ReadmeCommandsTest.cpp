// The README's headless examples work as printed: every one-line `build/busline ... --headless
// ...` command in a code block runs, with --quiet added, and succeeds. The README is read when
// the test runs, so an edited example is checked without touching the test. Autoplay commands
// play every level and are left to their own tests.

#include "RunBusline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace readme_commands_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kExecutable = "build/busline";

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The arguments after `build/busline` of each headless command inside a ``` block.
std::vector<std::string> headlessCommands(std::istream& readme) {
    std::vector<std::string> commands;
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        std::string t = trim(line);
        if (t.starts_with("```")) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock || !t.starts_with(std::string(kExecutable) + " ")) continue;
        if (t.ends_with("\\")) continue; // not a one-line command
        std::string args = t.substr(std::string(kExecutable).size());
        if (args.find(" --headless") == std::string::npos) continue;
        if (args.find(" --autoplay") != std::string::npos) continue;
        commands.push_back(args);
    }
    return commands;
}

TEST(ReadmeCommands, EveryHeadlessExampleSucceeds) {
    const fs::path source = BUSLINE_SOURCE_DIR;
    std::ifstream readme(source / "README.md");
    ASSERT_TRUE(readme) << "cannot read " << (source / "README.md");
    auto commands = headlessCommands(readme);
    ASSERT_FALSE(commands.empty()) << "the README shows no headless command";

    // An example without --memory-settings would otherwise write to the user's own settings.
    const fs::path data =
        fs::temp_directory_path() /
        ("busline-readme-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(data);
    for (const auto& args : commands) {
        // --quiet goes first, before anything the shell could take for a comment.
        auto r = testing_app::runCommand("cd '" + source.string() + "' && XDG_DATA_HOME='" +
                                         data.string() + "' '" + BUSLINE_EXE + "' --quiet" + args);
        EXPECT_EQ(r.status, 0) << kExecutable << args << "\n" << r.output;
    }
    fs::remove_all(data);
}

} // namespace

} // namespace readme_commands_test
