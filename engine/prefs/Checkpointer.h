#pragma once
// Folds the settings file's journal back into the file on a thread of its own, with a
// connection of its own, so the sync that needs never falls in a frame. A passive checkpoint
// never blocks the game's writes; what it cannot fold in yet waits for the next request. The
// thread starts with the first request: most sessions never write enough to need one.

#include <atomic>
#include <condition_variable>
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
    ~Checkpointer();

    // False when no thread can be started here; the caller then checkpoints itself.
    bool request();

    // The latest failure, once; empty when there is none new.
    std::string takeFailure();

private:
    void run();

    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stopping = false;
    std::string m_failure;
    std::atomic<bool> m_failed = false;
    std::thread m_thread;
};

} // namespace engine::prefs
