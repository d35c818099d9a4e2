#include <engine/prefs/Checkpointer.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace engine::prefs {

namespace {

// The first commit after a complete fold-in starts the journal over from its beginning, and
// syncs the journal's new header: a sync that would fall in a frame if the game's next save were
// that commit. So this thread commits first, a transaction that rewrites a header field with
// the value it holds. When a save of the game came in between, the journal just goes on.
// `holding` is set while this thread holds the write lock.
void startJournalOver(sqlite3* db, std::atomic<bool>& holding) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    holding.store(true, std::memory_order_release);
    sqlite3_stmt* s = nullptr;
    bool read = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW;
    const std::string rewrite =
        "PRAGMA user_version=" + std::to_string(read ? sqlite3_column_int(s, 0) : 0);
    sqlite3_finalize(s);
    if (!read || sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    holding.store(false, std::memory_order_release);
}

} // namespace

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

bool Checkpointer::request(std::uint64_t commit) {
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
        m_wanted = std::max(m_wanted, commit);
    }
    m_wake.notify_one();
    return true;
}

bool Checkpointer::waitFor(std::uint64_t commit) {
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [&] { return m_done >= commit; });
    return caughtUpWith(commit);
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
        std::uint64_t commit;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_requested || m_stopping; });
            if (m_stopping) break;
            m_requested = false;
            commit = m_wanted;
        }
        int rc = SQLITE_OK;
        if (!db) {
            rc = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0",
                                  nullptr, nullptr, nullptr);
            // The game's saves hold the write lock for well under a millisecond.
            if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 100);
        }
        int frames = -1, foldedIn = -1;
        if (rc == SQLITE_OK)
            rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames,
                                           &foldedIn);
        if (rc == SQLITE_OK && frames > 0 && frames == foldedIn)
            startJournalOver(db, m_startingOver);
        if (rc == SQLITE_OK && frames >= 0 && frames == foldedIn)
            m_caughtUp.store(std::max(m_caughtUp.load(), commit), std::memory_order_release);
        {
            std::lock_guard lock(m_mutex);
            m_done = std::max(m_done, commit);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                m_failure = std::string("folding in the journal: ") +
                            (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
                m_failed.store(true, std::memory_order_release);
                sqlite3_close_v2(db);
                db = nullptr;
            }
        }
        m_ended.notify_all();
    }
    sqlite3_close_v2(db);
    {
        std::lock_guard lock(m_mutex);
        m_done = UINT64_MAX; // nobody waits for a thread that has ended
    }
    m_ended.notify_all();
}

} // namespace engine::prefs
