#include <engine/prefs/Checkpointer.h>

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace engine::prefs {

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

bool Checkpointer::request() {
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
    return true;
}

std::string Checkpointer::takeFailure() {
    if (!m_failed.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(m_mutex);
    m_failed.store(false, std::memory_order_relaxed);
    return std::exchange(m_failure, {});
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_requested || m_stopping; });
            if (m_stopping) break;
            m_requested = false;
        }
        int rc = SQLITE_OK;
        if (!db) {
            rc = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            std::lock_guard lock(m_mutex);
            m_failure = std::string("folding in the journal: ") +
                        (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            m_failed.store(true, std::memory_order_release);
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    sqlite3_close_v2(db);
}

} // namespace engine::prefs
