#pragma once
// Runs the real busline executable through the shell and collects its exit status and
// everything it printed (standard output and error together).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_app {

struct RunResult {
    int status;
    std::string output;
};

inline RunResult runCommand(const std::string& command) {
    std::string cmd = command + " 2>&1";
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

inline RunResult runBusline(const std::string& args) {
    return runCommand(std::string(BUSLINE_EXE) + " " + args);
}

// A folder of the test's own for the files its runs read and write, removed afterwards: named
// `prefix`, the run's seed and the test.
class RunDirTest : public ::testing::Test {
protected:
    explicit RunDirTest(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

} // namespace testing_app
