#pragma once
// Folds the settings file's journal back into the file on a thread of its own, with a
// connection of its own, so the sync that needs never falls in a frame. A passive checkpoint
// never blocks the game's writes; what it cannot fold in yet waits for the next request. The
// thread starts with the first request: most sessions never write enough to need one.
//
// The store counts its commits; a request names the last one. A journal folded in completely
// is started over from its beginning by the next commit, which is what keeps it from growing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine::prefs {

class Checkpointer {
public:
    explicit Checkpointer(std::filesystem::path file) : m_file(std::move(file)) {}
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer(); // stops the thread and waits for it

    // Asks for the journal to be folded in, as far as commit `commit` at least. False when no
    // thread can be started here.
    bool request(std::uint64_t commit);

    // Whether a fold-in asked for at `commit` or later took in the whole journal.
    bool caughtUpWith(std::uint64_t commit) const {
        return m_caughtUp.load(std::memory_order_acquire) >= commit;
    }

    // After request(commit): waits for that fold-in to end; whether it took in the whole
    // journal. It does not when another program reads an older state of the file, or on failure.
    bool waitFor(std::uint64_t commit);

    // Whether the thread holds the write lock to start the journal over, which takes a sync.
    bool startingOver() const { return m_startingOver.load(std::memory_order_acquire); }

    // The latest failure, once; empty when there is none new.
    std::string takeFailure();

private:
    void run();

    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_ended;
    bool m_requested = false;
    bool m_stopping = false;
    std::uint64_t m_wanted = 0; // the latest commit asked for
    std::uint64_t m_done = 0;   // the commit the latest fold-in to end was asked for at
    std::atomic<std::uint64_t> m_caughtUp = 0;
    std::atomic<bool> m_startingOver = false;
    std::string m_failure;
    std::atomic<bool> m_failed = false;
    std::thread m_thread;
};

} // namespace engine::prefs
