// The game killed at any moment: the settings file always opens again and holds every frame
// that had ended, and each frame whole.

#include "PrefsFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace crash_test {

using namespace engine;
using prefstest::movedAsideFiles;
using prefstest::StoreTest;

namespace {

namespace fs = std::filesystem;

// What frame `n` writes: a counter, values that follow from it, and a key that is there in odd
// frames only, so every kind of change is in every transaction.
void writeFrame(SettingsStore& s, int n) {
    s.setInt("frame", n);
    s.setInt("double", 2 * n);
    s.setInt("negated", -n);
    s.setInt("lap" + std::to_string(n % 50), n);
    if (n % 2)
        s.setInt("odd", n);
    else
        s.deleteKey("odd");
}

// The child: frames until it is killed, telling the parent of each frame that ended.
[[noreturn]] void playUntilKilled(const fs::path& file, int reportFd) {
    try {
        Log log;
        auto store = SettingsStore::open(file, &log);
        if (!store->movedAside().empty()) _exit(3);
        for (int n = store->getInt("frame") + 1;; ++n) {
            writeFrame(*store, n);
            store->flush();
            if (!log.lines().empty()) _exit(4);
            if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
        }
    } catch (...) {
        _exit(6);
    }
}

using CrashedGame = StoreTest;

TEST_F(CrashedGame, KeepsEveryFrameThatEndedAndNoneHalfWritten) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int saved = 0; // the last frame known to be on disk
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            playUntilKilled(file, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Let it play a random number of frames, then kill it somewhere in the next one,
        // or in the middle of opening the file.
        int reported = saved;
        const int framesToPlay = std::uniform_int_distribution<int>(0, 1500)(random);
        for (int i = 0; i < framesToPlay; ++i) {
            int n;
            if (read(pipeFds[0], &n, sizeof n) != sizeof n) break;
            reported = n;
        }
        usleep(std::uniform_int_distribution<int>(0, 300)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        for (int n; read(pipeFds[0], &n, sizeof n) == sizeof n;)
            reported = n;
        close(pipeFds[0]);

        auto s = open();
        ASSERT_TRUE(s->movedAside().empty());
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        const int n = s->getInt("frame");
        // Every reported frame is there; at most the one in progress went in unreported.
        ASSERT_GE(n, reported);
        ASSERT_LE(n, reported + 1);
        EXPECT_EQ(s->getInt("double"), 2 * n);
        EXPECT_EQ(s->getInt("negated"), -n);
        EXPECT_EQ(s->getInt("lap" + std::to_string(n % 50), n == 0 ? 0 : -1), n);
        EXPECT_EQ(s->hasKey("odd"), n % 2 == 1);
        saved = n;
    }
    EXPECT_TRUE(movedAsideFiles(file.parent_path()).empty());
}

} // namespace

} // namespace crash_test
