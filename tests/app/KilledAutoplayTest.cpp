// The game killed while it plays: the real executable plays itself (--autoplay) on a store of
// its own and is killed with SIGKILL at a random moment, thirty times over, each run going on
// from what the store kept. The progress never goes backwards, every level a run said was
// complete is kept, the store always opens as it is (nothing is ever set aside as broken), and
// a last run that is left alone ends with every level done.
//
// Any moment is a fair moment to be killed, so the moments are drawn at random: after 0 or 1
// progress lines of the run, and a further 0 to 400 ms. The seed is printed;
// BUSLINE_KILL_SEED=N plays the same moments again.

#include "RunBusline.h"

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace killed_autoplay_test {

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 30;
constexpr int kLastLevel = 20;
// "clearedlevel" once the last level is done.
constexpr int kAllCleared = kLastLevel + 1;

// One run of `busline --headless --quiet --autoplay --data-dir DIR`, its output (the progress
// lines, and the reason should the autoplay fail) read line by line.
class AutoplayRun {
public:
    explicit AutoplayRun(const fs::path& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[1]);
            execl(BUSLINE_EXE, BUSLINE_EXE, "--headless", "--quiet", "--autoplay", "--data-dir",
                  dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return;
        }
        m_out = fdopen(fds[0], "r");
    }
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;
    ~AutoplayRun() {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            end();
        }
        if (m_out) fclose(m_out);
    }

    bool started() const { return m_pid > 0 && m_out; }

    // Reads up to the next progress line; false at the end of the output.
    bool awaitProgressLine() {
        while (readLine())
            if (m_lines.back().starts_with("level ")) return true;
        return false;
    }

    // Kills the run (when it is still going) and collects the rest of its output; the wait
    // status.
    int kill() {
        ::kill(m_pid, SIGKILL);
        return end();
    }
    // Lets the run end by itself; the wait status.
    int end() {
        while (readLine()) {}
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_ended = true;
        return status;
    }

    const std::vector<std::string>& lines() const { return m_lines; }
    std::string output() const {
        std::string all;
        for (const auto& l : m_lines)
            all += l + "\n";
        return all;
    }

private:
    bool readLine() {
        char* line = nullptr;
        size_t size = 0;
        const ssize_t n = getline(&line, &size, m_out);
        if (n >= 0) {
            std::string text(line, static_cast<size_t>(n));
            if (!text.empty() && text.back() == '\n') text.pop_back();
            m_lines.push_back(std::move(text));
        }
        std::free(line);
        return n >= 0;
    }

    pid_t m_pid = -1;
    FILE* m_out = nullptr;
    bool m_ended = false;
    std::vector<std::string> m_lines;
};

// The levels of a run's progress lines, in order, and whether each was complete.
struct Progress {
    int level;
    bool complete;
};
std::vector<Progress> progressOf(const std::vector<std::string>& lines) {
    static const std::regex line(R"(^level (\d+): .*, (complete|failed.*)$)");
    std::vector<Progress> out;
    for (const auto& l : lines) {
        std::smatch m;
        if (std::regex_match(l, m, line)) out.push_back({std::stoi(m[1]), m[2] == "complete"});
    }
    return out;
}

// What the store in `dataDir` holds, read as the next run of the game will find it: a copy of
// its file and journal is opened with the store's own code, so that the original stays
// exactly as the killed run left it.
struct Stored {
    bool opened = false;
    std::string problem; // what the store logged on opening, if anything
    int cleared = 0;
};
Stored readStore(const fs::path& dataDir, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const char* name : {"settings.db", "settings.db-wal"})
        if (fs::exists(dataDir / name)) fs::copy_file(dataDir / name, scratch / name);
    Stored s;
    engine::Log log;
    auto store = engine::SettingsStore::open(scratch / "settings.db", &log);
    s.opened = store->movedAside().empty() && log.lines().empty();
    for (const auto& l : log.lines())
        s.problem += l.text + "\n";
    s.cleared = store->getInt("clearedlevel");
    return s;
}

std::vector<fs::path> setAside(const fs::path& dataDir) {
    std::vector<fs::path> out;
    // A run killed before it opened the store has not made its folder yet.
    if (!fs::exists(dataDir)) return out;
    for (const auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().find(".broken-") != std::string::npos)
            out.push_back(e.path());
    return out;
}

class KilledAutoplay : public testing_app::RunDirTest {
protected:
    KilledAutoplay() : RunDirTest("busline-killed-") {}
};

TEST_F(KilledAutoplay, GoesOnFromTheStoredProgressAndEndsWithEveryLevelDone) {
    unsigned seed = std::random_device{}();
    if (const char* s = std::getenv("BUSLINE_KILL_SEED")) seed = std::stoul(s);
    std::cout << "kill moments: seed " << seed << " (BUSLINE_KILL_SEED=" << seed
              << " plays them again)" << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    const fs::path data = dir / "data", scratch = dir / "reading";
    int cleared = 0; // as stored after the last run
    std::string trail;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        AutoplayRun run(data);
        ASSERT_TRUE(run.started());
        const int lines = std::uniform_int_distribution<int>(0, 1)(random);
        const int ms = std::uniform_int_distribution<int>(0, 400)(random);
        bool going = true;
        for (int i = 0; i < lines && going; ++i)
            going = run.awaitProgressLine();
        if (going) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const int status = run.kill();
        // A run may end by itself before it is killed: once every level is done, a run plays
        // the last one again, which is quickly over.
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status << "\n"
            << run.output();

        const std::vector<Progress> progress = progressOf(run.lines());
        if (!progress.empty()) {
            EXPECT_EQ(progress.front().level, std::clamp(cleared, 1, kLastLevel))
                << "the run did not start at the highest open level\n"
                << run.output();
        }
        int reported = 0; // the highest level the run said was complete
        for (const Progress& p : progress) {
            EXPECT_TRUE(p.complete) << run.output();
            reported = std::max(reported, p.level);
        }

        const Stored stored = readStore(data, scratch);
        ASSERT_TRUE(stored.opened) << stored.problem;
        ASSERT_TRUE(setAside(data).empty()) << run.output();
        EXPECT_GE(stored.cleared, cleared) << "the progress went backwards";
        if (reported > 0) {
            EXPECT_GE(stored.cleared, std::min(reported + 1, kAllCleared))
                << "a level the run said was complete is not kept\n"
                << run.output();
        }
        EXPECT_LE(stored.cleared, kAllCleared);
        cleared = stored.cleared;
        trail += " " + std::to_string(cleared);
    }
    std::cout << "\"clearedlevel\" after each kill:" << trail << std::endl;

    // Left alone, the last run plays what is left.
    AutoplayRun last(data);
    ASSERT_TRUE(last.started());
    const int status = last.end();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << last.output();
    const std::vector<Progress> progress = progressOf(last.lines());
    ASSERT_FALSE(progress.empty()) << last.output();
    EXPECT_EQ(progress.front().level, std::clamp(cleared, 1, kLastLevel));
    EXPECT_EQ(progress.back().level, kLastLevel);
    EXPECT_TRUE(progress.back().complete);
    EXPECT_EQ(readStore(data, scratch).cleared, kAllCleared);
    EXPECT_TRUE(setAside(data).empty());
}

} // namespace

} // namespace killed_autoplay_test
