// The settings store on disk: one SQLite file in WAL mode holding a table of (key, value).
//
// Every row is read into memory when the store opens, so the game's reads never touch SQLite.
// Writes change memory at once and are remembered until the end of the frame, when flush()
// writes them all in one transaction. With WAL and synchronous=NORMAL a commit needs no sync,
// so a frame's flush stays cheap, and a crash of the game loses at most the frame in progress.
// What does sync is the checkpoint that folds the journal back into the file, and the commit
// that starts the journal over after it; done inside a flush either stalls that frame for
// milliseconds, so both run on a thread of its own (Checkpointer.h).
//
// A file the store cannot use is never deleted or repaired in place: it is moved aside under a
// name of its own, so whatever the player had can still be rescued by hand, and the game goes on
// with a fresh file.

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/prefs/Checkpointer.h>
#include <engine/prefs/MoveAside.h>
#include <engine/prefs/SettingsStore.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;
using prefs::Checkpointer;
using prefs::moveAside;
using prefs::MoveResult;

// Another copy of the game (the window and the headless runner share a data folder) may hold
// the write lock for a moment. Opening can afford to wait for it; a frame cannot, so a flush
// that finds the file busy gives up quickly and tries again next frame.
constexpr int kOpenBusyMs = 2000;
constexpr int kFlushBusyMs = 20;
// How long a failed save waits before it is tried again.
constexpr auto kRetryInterval = std::chrono::seconds(1);

// The journal is folded back into the file (in the background) once it holds this many pages,
// a megabyte in the usual 4 KiB pages: plenty for a few hundred frames of writes. Between two
// frames of a game the fold-in catches up with the writes, and the next commit starts the
// journal over. A game that writes without pause (or faster than the disk syncs) does not let it
// catch up; the journal then grows until its bound, where a save first waits for the fold-in.
// Waiting costs that frame a sync, but a journal without bound would fill the disk.
constexpr int kFoldInPages = 256;
// The most pages one save can add to the journal: every change touches a page of the table and
// one of its index, and now and then splits one; and no page goes in twice, so a save can add no
// more than the file will have (the rows it adds are 64 bytes at most, with their index entries,
// as the game's keys go).
size_t pagesForSave(size_t changes, size_t pagesInFile, size_t pageSize) {
    return std::min(3 * changes, pagesInFile + changes * 64 / pageSize) + 4;
}
// The bound of the journal file, and what SQLite cuts it back to should one save that changes
// tens of thousands of settings take it past.
constexpr std::int64_t kJournalBytes = SettingsStore::kMaxJournalBytes;
constexpr std::int64_t kJournalHeader = 32, kFrameHeader = 24;

// At most this many unreadable rows are named in the log line about them.
constexpr size_t kRowsNamed = 5;

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { clear(); }

    int prepare(sqlite3* db, const char* sql) {
        clear();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    void clear() {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    sqlite3_stmt* get() const { return m_stmt; }
    // Runs a statement that returns no rows and makes it ready for the next run.
    int run() {
        int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Why opening failed. A broken file is the file's own fault (not a database, damaged, not ours,
// unreadable) and is moved aside; an unavailable one is fine as far as we know (busy, disk full,
// out of memory, an input/output error) and is left alone. An unwritable one could not be
// opened for writing; whether it can still be read is for the caller to find out.
struct OpenFailure {
    enum Kind { None, Broken, Unavailable, Unwritable } kind = None;
    std::string reason;

    explicit operator bool() const { return kind != None; }
};

OpenFailure failureOf(int rc, std::string reason) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
        return {OpenFailure::Unavailable, std::move(reason)};
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return {OpenFailure::Unwritable, std::move(reason)};
    default:
        return {OpenFailure::Broken, std::move(reason)};
    }
}

// Whether this process may write `file` and make files beside it (its journal), as far as the
// system is concerned. A file that SQLite cannot write although the system would let it is the
// file's own fault (a header that forbids writing, say).
bool systemAllowsWriting(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 &&
           faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A URI that opens `file` for reading only; an immutable file is read without the shared
// memory beside it, which a read-only folder cannot hold.
std::string readOnlyUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

// Why a save failed; rc is SQLITE_OK when it did not.
struct SaveFailure {
    int rc = SQLITE_OK;
    std::string text;

    explicit operator bool() const { return rc != SQLITE_OK; }
};

// Damage to the file itself, as opposed to trouble reaching it (busy, full, input/output).
bool isDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// A save refused by rules someone added to the file's table (a CHECK, a UNIQUE index): the
// store's own table has no rule a save can break, so the next save would be refused the same.
bool isRefusal(int rc) {
    return (rc & 0xff) == SQLITE_CONSTRAINT;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view columnText(sqlite3_stmt* s, int col) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(s, col))};
}

class SqliteStore final : public SettingsStore {
public:
    SqliteStore(fs::path file, Log* log, Clock clock)
        : m_file(std::move(file)), m_log(log), m_clock(std::move(clock)) {}
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override {
        // The last chance to save: whatever a failed save was waiting for.
        if (m_db && !m_pending.empty()) save();
        close(true);
    }

    // Opens the file, setting a broken one aside; ends up with memory only when nothing works.
    void start() {
        std::error_code ec;
        if (m_file.has_parent_path()) fs::create_directories(m_file.parent_path(), ec);
        if (ec) {
            error("settings: cannot create the folder of " + quoted(m_file) + " (" + ec.message() +
                  "); this session's settings are kept in memory only");
            return;
        }

        // An empty or missing file holds nothing worth keeping aside.
        bool hadContent = false;
        if (auto st = fs::status(m_file, ec); fs::exists(st)) {
            std::error_code sizeError;
            hadContent = !fs::is_regular_file(st) || fs::file_size(m_file, sizeError) != 0;
        }

        OpenFailure failure = attach(Access::ReadWrite);
        if (!failure) return;
        if (failure.kind == OpenFailure::Unwritable && hadContent) {
            if (!systemAllowsWriting(m_file)) {
                // A read-only folder or mount, or a file the player locked: what it holds is the
                // player's progress all the same, and it is left exactly as it is.
                OpenFailure read = attach(Access::ReadOnly);
                if (!read) {
                    close(false);
                    error("settings: " + quoted(m_file) + " cannot be written (" + failure.reason +
                          "); its settings are read, but this session's changes will not be kept");
                    return;
                }
                failure = read;
            }
            if (failure.kind == OpenFailure::Unwritable) failure.kind = OpenFailure::Broken;
        }
        if (failure.kind == OpenFailure::Unavailable || !hadContent) {
            error("settings: cannot open " + quoted(m_file) + " (" + failure.reason +
                  "); this session's settings are kept in memory only");
            return;
        }

        setAsideAndStartAfresh("settings: " + quoted(m_file) + " cannot be used (" +
                               failure.reason + ")");
    }

    int getInt(std::string_view key, int defaultValue) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? defaultValue : it->second;
    }

    void setInt(std::string_view key, int value) override {
        auto it = m_values.find(key);
        if (it != m_values.end()) {
            // The game writes some settings every frame; an unchanged value costs nothing.
            if (it->second == value) return;
            it->second = value;
        } else {
            m_values.emplace(std::string(key), value);
            forgetUnreadable(key);
        }
        remember(key, value);
    }

    bool hasKey(std::string_view key) const override { return m_values.contains(key); }

    void deleteKey(std::string_view key) override {
        if (auto it = m_values.find(key); it != m_values.end()) {
            m_values.erase(it);
        } else if (!forgetUnreadable(key)) {
            return;
        }
        remember(key, std::nullopt);
    }

    void flush() override {
        if (m_checkpointer) {
            // While saves fail, the fold-in fails for the same reason: one line says it.
            if (std::string failure = m_checkpointer->takeFailure(); !failure.empty() && !m_retryAt)
                logFailure(failure);
        }
        if (m_pending.empty()) return;
        if (!m_db) {
            m_pending.clear(); // memory only: nothing to write to
            return;
        }
        if (m_retryAt && m_clock() < *m_retryAt) return;
        makeRoomInJournal();
        save();
    }

    const fs::path& movedAside() const override { return m_movedAside; }

private:
    using Values = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

    void error(std::string text) {
        if (m_log) m_log->error(std::move(text));
    }

    // Writes what is pending; what cannot be written stays pending for the next try.
    void save() {
        SaveFailure failure = writePending();
        if (!failure) {
            m_pending.clear();
            m_failuresLogged.clear(); // a failure that comes back after this is news again
            m_retryAt.reset();
            return;
        }
        if (!sqlite3_get_autocommit(m_db)) m_rollback.run();
        if (isDamage(failure.rc) || isRefusal(failure.rc)) {
            // Damage the check at open could not see, or that came later (another program, a
            // failing disk), or a table that refuses the game's values. Trying again would fail
            // the same way every time.
            Values session = std::move(m_values);
            setAsideAndStartAfresh(
                "settings: " + quoted(m_file) +
                (isDamage(failure.rc) ? " is damaged (" : " refuses the save (") + failure.text +
                ")");
            m_values = std::move(session);
            m_unreadable.clear();
            m_pending.clear();
            if (!m_db) return;
            // The fresh store takes every value of the session, not just this frame's changes.
            for (auto& [key, value] : m_values)
                m_pending.emplace(key, value);
            failure = writePending();
            if (!failure) {
                m_pending.clear();
                return;
            }
            if (!sqlite3_get_autocommit(m_db)) m_rollback.run();
            if (isDamage(failure.rc)) {
                // A file that is damaged as soon as it is made: the disk itself is failing.
                close(false);
                error("settings: the fresh store " + quoted(m_file) + " is damaged too (" +
                      failure.text + "); this session's settings are kept in memory only");
                return;
            }
        }
        // The changes stay pending. Trying again every frame would cost each frame as much as
        // this try did (milliseconds with a few thousand changes), and a full disk does not
        // empty itself in a sixtieth of a second.
        m_retryAt = m_clock() + kRetryInterval;
        logFailure(failure.text);
    }

    // Moves the file aside and opens a fresh one in its place; `what` starts the one log line
    // about it. Without a fresh store the session goes on in memory.
    void setAsideAndStartAfresh(std::string what) {
        close(false);
        MoveResult moved = moveAside(m_file);
        if (moved.target.empty()) {
            error(what + " and could not be moved aside (" + moved.error +
                  "); it is left as it is and this session's settings are kept in memory only");
            return;
        }
        m_movedAside = moved.target;
        what += "; moved it to " + quoted(moved.target);
        if (!moved.error.empty()) {
            error(what + ", but " + moved.error +
                  "; this session's settings are kept in memory only");
            return;
        }
        if (OpenFailure fresh = attach(Access::ReadWrite)) {
            error(what + ", but a fresh store cannot be created there either (" + fresh.reason +
                  "); this session's settings are kept in memory only");
            return;
        }
        error(what + " and started a fresh store");
    }

    // A failure that repeats every frame is logged once, not sixty times a second.
    void logFailure(const std::string& failure) {
        if (m_failuresLogged.insert(failure).second) {
            error("settings: cannot save to " + quoted(m_file) + " (" + failure +
                  "); the changes are kept and saving is tried again once a second");
        }
    }

    // While another connection holds the write lock: whether to try again. The fold-in thread
    // starting the journal over is waited for however long its sync takes (a failed save would
    // wait a second); another copy of the game, kFlushBusyMs at most.
    static int waitForLock(void* self, int tries) {
        constexpr auto kStep = std::chrono::microseconds(100);
        auto& store = *static_cast<SqliteStore*>(self);
        bool ours = store.m_checkpointer && store.m_checkpointer->startingOver();
        if (!ours && tries * kStep >= std::chrono::milliseconds(kFlushBusyMs)) return 0;
        std::this_thread::sleep_for(kStep);
        return 1;
    }

    // After every commit: the number of pages in the journal.
    static int walWritten(void* self, sqlite3*, const char*, int pages) {
        auto& store = *static_cast<SqliteStore*>(self);
        ++store.m_commits;
        store.m_journalPages = pages;
        if (pages >= kFoldInPages) store.foldIn(false);
        return SQLITE_OK;
    }

    // Asks for the journal to be folded in, or (`wait`) folds it in before going on; whether
    // it took in the whole journal, as far as known.
    bool foldIn(bool wait) {
        if (!m_checkpointer) m_checkpointer = std::make_unique<Checkpointer>(m_file);
        if (m_checkpointer->request(m_commits)) return wait && m_checkpointer->waitFor(m_commits);
        // No thread can be had here. Folding in on this thread is slow, but a journal that
        // grows without end is worse.
        int pages = -1, folded = -1;
        int rc =
            sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &pages, &folded);
        return rc == SQLITE_OK && pages == folded;
    }

    // Makes sure the journal has room for the pending changes: when it has not, the fold-in
    // that makes room is waited for.
    void makeRoomInJournal() {
        auto fits = [&](size_t pagesInFile) {
            return m_journalPages + pagesForSave(m_pending.size(), pagesInFile, m_pageSize) <=
                   m_journalLimitPages;
        };
        // First with the file taken as large as the journal's bound, which spares asking.
        if (m_journalPages == 0 || fits(m_journalLimitPages)) return;
        if (sqlite3_step(m_pageCount.get()) == SQLITE_ROW) {
            auto pagesInFile = static_cast<size_t>(sqlite3_column_int64(m_pageCount.get(), 0));
            sqlite3_reset(m_pageCount.get());
            if (fits(pagesInFile)) return;
        }
        sqlite3_reset(m_pageCount.get());
        if (m_checkpointer && m_checkpointer->caughtUpWith(m_commits)) {
            m_journalPages = 0; // the next commit starts the journal over
            return;
        }
        if (foldIn(true)) m_journalPages = 0;
    }

    void remember(std::string_view key, std::optional<int> value) {
        if (auto p = m_pending.find(key); p != m_pending.end())
            p->second = value;
        else
            m_pending.emplace(std::string(key), value);
    }

    bool forgetUnreadable(std::string_view key) {
        if (m_unreadable.empty()) return false;
        auto it = m_unreadable.find(key);
        if (it == m_unreadable.end()) return false;
        m_unreadable.erase(it);
        return true;
    }

    enum class Access { ReadWrite, ReadOnly };

    // Opens `m_file`, checks that it is a settings store in good order and reads every row.
    // Read-only, it stops there.
    OpenFailure attach(Access access) {
        OpenFailure failure;
        if (access == Access::ReadWrite) {
            failure = tryAttach(m_file.string(), access);
        } else {
            // With its shared memory, which sees a journal left by a crash; without it, when it
            // cannot be made there.
            failure = tryAttach(readOnlyUri(m_file, false), access);
            if (failure.kind == OpenFailure::Unwritable) {
                close(false);
                failure = tryAttach(readOnlyUri(m_file, true), access);
            }
        }
        if (failure) {
            close(false);
            m_values.clear();
            m_unreadable.clear();
        }
        return failure;
    }

    OpenFailure tryAttach(const std::string& name, Access access) {
        const bool writing = access == Access::ReadWrite;
        int rc = sqlite3_open_v2(name.c_str(), &m_db,
                                 (writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                          : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) |
                                     SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        auto failed = [&](int code, std::string_view what) {
            std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
            return failureOf(code, std::string(what) + ": " + msg);
        };
        if (rc != SQLITE_OK) return failed(rc, "opening");
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kOpenBusyMs);
        if (writing && sqlite3_db_readonly(m_db, "main") == 1)
            return {OpenFailure::Unwritable, "the system opens it for reading only"};

        // The first read of the file: a file that is no database at all fails here. A file
        // that is a database but holds no settings table and other things besides is someone
        // else's and is not ours to add to; so is one whose settings table has a trigger, which
        // can drop or change what the game saves without a word.
        bool hasTable = false, hasOthers = false, hasTrigger = false;
        {
            Statement s;
            if ((rc = s.prepare(m_db, "SELECT name, type, tbl_name FROM sqlite_schema"
                                      " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
                return failed(rc, "reading the schema");
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
                bool ours =
                    columnText(s.get(), 0) == "settings" && columnText(s.get(), 1) == "table";
                (ours ? hasTable : hasOthers) = true;
                if (columnText(s.get(), 1) == "trigger" &&
                    equalsIgnoringCase(columnText(s.get(), 2), "settings"))
                    hasTrigger = true;
            }
            if (rc != SQLITE_DONE) return failed(rc, "reading the schema");
        }
        if (!hasTable && hasOthers) return {OpenFailure::Broken, "it holds no settings table"};
        if (hasTrigger) return {OpenFailure::Broken, "its settings table has a trigger"};
        // SQLite may find only now that it cannot write: the journal cannot be made, or the
        // file's header forbids writing.
        if (writing && sqlite3_db_readonly(m_db, "main") == 1)
            return {OpenFailure::Unwritable, "the system opens it for reading only"};

        {
            Statement s;
            // The full check: a quick one does not compare the table with its index, and a key
            // whose row no longer matches its index entry is then written under another name.
            // On a settings file it costs well under a millisecond.
            if ((rc = s.prepare(m_db, "PRAGMA integrity_check(1)"))) return failed(rc, "checking");
            rc = sqlite3_step(s.get());
            if (rc != SQLITE_ROW) return failed(rc, "checking");
            if (std::string result(columnText(s.get(), 0)); result != "ok") {
                // The check reports one problem a line; the log gets it as one line.
                std::replace(result.begin(), result.end(), '\n', ' ');
                return {OpenFailure::Broken, "damaged: " + result};
            }
        }

        if (hasTable) {
            Statement s;
            if ((rc = s.prepare(m_db, "PRAGMA table_info(settings)")))
                return failed(rc, "reading the table");
            int columns = 0, matching = 0;
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
                ++columns;
                std::string_view name = columnText(s.get(), 1), type = columnText(s.get(), 2);
                bool primary = sqlite3_column_int(s.get(), 5) != 0;
                if ((equalsIgnoringCase(name, "key") && equalsIgnoringCase(type, "TEXT") &&
                     primary) ||
                    (equalsIgnoringCase(name, "value") && equalsIgnoringCase(type, "INTEGER") &&
                     !primary))
                    ++matching;
            }
            if (rc != SQLITE_DONE) return failed(rc, "reading the table");
            if (columns != 2 || matching != 2)
                return {OpenFailure::Broken, "its settings table is not (key TEXT PRIMARY KEY, "
                                             "value INTEGER)"};
        }

        if (!writing) {
            if ((rc = load())) return failed(rc, "reading the settings");
            return {};
        }

        // Only now that the file is known to be ours is anything written to it.
        {
            Statement s;
            if ((rc = s.prepare(m_db, "PRAGMA journal_mode=WAL")) ||
                (rc = sqlite3_step(s.get())) != SQLITE_ROW)
                return failed(rc, "switching to WAL");
            if (!equalsIgnoringCase(columnText(s.get(), 0), "wal"))
                return {OpenFailure::Unwritable, "its journal cannot be made"};
        }
        const std::string sizeLimit = "PRAGMA journal_size_limit=" + std::to_string(kJournalBytes);
        if ((rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) ||
            (rc = sqlite3_exec(m_db, sizeLimit.c_str(), nullptr, nullptr, nullptr)))
            return failed(rc, "setting up");
        {
            Statement s;
            if ((rc = s.prepare(m_db, "PRAGMA page_size")) ||
                (rc = sqlite3_step(s.get())) != SQLITE_ROW)
                return failed(rc, "setting up");
            const std::int64_t pageSize = sqlite3_column_int64(s.get(), 0);
            m_pageSize = static_cast<size_t>(pageSize);
            m_journalLimitPages =
                static_cast<size_t>((kJournalBytes - kJournalHeader) / (pageSize + kFrameHeader));
        }
        // A journal left by the last session (a crash, an older game) is folded in and cut to
        // nothing now, while no frame waits; unless another copy of the game is using the
        // file, which is not waited for.
        int pages = -1, folded = -1;
        sqlite3_busy_timeout(m_db, 0);
        sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, &pages, &folded);
        sqlite3_busy_timeout(m_db, kOpenBusyMs);
        m_journalPages = pages > 0 && pages != folded ? static_cast<size_t>(pages) : 0;
        if (!hasTable && (rc = sqlite3_exec(m_db,
                                            "CREATE TABLE IF NOT EXISTS settings"
                                            " (key TEXT PRIMARY KEY, value INTEGER)",
                                            nullptr, nullptr, nullptr)))
            return failed(rc, "creating the table");

        if ((rc = load())) return failed(rc, "reading the settings");

        if ((rc = m_upsert.prepare(m_db,
                                   "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                                   " ON CONFLICT (key) DO UPDATE SET value = excluded.value")) ||
            (rc = m_delete.prepare(m_db, "DELETE FROM settings WHERE key = ?1")) ||
            (rc = m_begin.prepare(m_db, "BEGIN IMMEDIATE")) ||
            (rc = m_commit.prepare(m_db, "COMMIT")) ||
            (rc = m_rollback.prepare(m_db, "ROLLBACK")) ||
            (rc = m_pageCount.prepare(m_db, "PRAGMA page_count")))
            return failed(rc, "preparing");
        // SQLite's busy timeout first sleeps a whole millisecond; the fold-in thread holds the
        // lock for about a sync, and another copy of the game for a save: checked more often.
        sqlite3_busy_handler(m_db, &SqliteStore::waitForLock, this);
        // SQLite's own checkpoints would run inside a flush: off, and the hook asks the thread.
        sqlite3_wal_autocheckpoint(m_db, 0);
        sqlite3_wal_hook(m_db, &SqliteStore::walWritten, this);
        return {};
    }

    // Reads every row into memory.
    //
    // Someone may have edited the file by hand. A whole number outside 32 bits is clamped to
    // the nearest 32-bit value: the setting still means about what it meant (a huge coin count
    // stays huge) and the rest of the file stays in use. A value that is no whole number at all
    // (text, a fraction, a blob, null), and a key that is not text, cannot mean anything to the
    // game: the row reads as missing. Either way the row stays in the file as it is until the
    // game writes that key, and the log names it.
    int load() {
        Statement s;
        if (int rc = s.prepare(m_db, "SELECT key, value FROM settings")) return rc;
        std::vector<std::string> notes;
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
                notes.push_back("a key that is not text (ignored)");
                continue;
            }
            std::string key(columnText(s.get(), 0));
            if (sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) {
                notes.push_back("'" + key + "' (not a whole number, read as missing)");
                m_unreadable.insert(std::move(key));
                continue;
            }
            std::int64_t v = sqlite3_column_int64(s.get(), 1);
            constexpr std::int64_t lo = std::numeric_limits<int>::min();
            constexpr std::int64_t hi = std::numeric_limits<int>::max();
            if (v < lo || v > hi) {
                v = v < lo ? lo : hi;
                notes.push_back("'" + key + "' (outside 32 bits, read as " + std::to_string(v) +
                                ")");
            }
            m_values.insert_or_assign(std::move(key), static_cast<int>(v));
        }
        if (rc != SQLITE_DONE) return rc;

        if (!notes.empty()) {
            std::string line = "settings: " + quoted(m_file) + " holds " +
                               std::to_string(notes.size()) +
                               " value(s) that are not 32-bit whole numbers, left in the file: ";
            for (size_t i = 0; i < notes.size() && i < kRowsNamed; ++i)
                line += (i ? ", " : "") + notes[i];
            if (notes.size() > kRowsNamed)
                line += " and " + std::to_string(notes.size() - kRowsNamed) + " more";
            error(std::move(line));
        }
        return SQLITE_OK;
    }

    // Writes every pending change in one transaction.
    SaveFailure writePending() {
        auto failure = [&](int rc) {
            return SaveFailure{rc,
                               std::string(sqlite3_errmsg(m_db)) + " [" + std::to_string(rc) + "]"};
        };
        int rc = m_begin.run();
        if (rc != SQLITE_DONE) return failure(rc);
        for (auto& [key, value] : m_pending) {
            Statement& s = value ? m_upsert : m_delete;
            // Keys are always bound, never put into the SQL: any text is a key.
            sqlite3_bind_text64(s.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (value) sqlite3_bind_int(s.get(), 2, *value);
            if ((rc = s.run()) != SQLITE_DONE) return failure(rc);
        }
        if ((rc = m_commit.run()) != SQLITE_DONE) return failure(rc);
        return {};
    }

    // A file being set aside is closed without a checkpoint, which would write its journal
    // into it: it is kept exactly as it was found.
    void close(bool checkpoint) {
        // Its connection goes first, so that closing ours, the last, folds in what is left.
        m_checkpointer.reset();
        if (!m_db) return;
        for (Statement* s : {&m_upsert, &m_delete, &m_begin, &m_commit, &m_rollback, &m_pageCount})
            s->clear();
        if (!checkpoint) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    fs::path m_file;
    Log* m_log;
    Clock m_clock;
    // While saving fails, when it is tried next.
    std::optional<std::chrono::steady_clock::time_point> m_retryAt;
    fs::path m_movedAside;
    sqlite3* m_db = nullptr; // null when the settings live in memory only

    Values m_values;
    // Changes since the last flush: the new value, or none for a deleted key.
    std::unordered_map<std::string, std::optional<int>, StringHash, std::equal_to<>> m_pending;
    // Rows in the file that do not read as a value (see load()); deleting one still removes it.
    std::unordered_set<std::string, StringHash, std::equal_to<>> m_unreadable;
    std::unordered_set<std::string> m_failuresLogged;

    Statement m_upsert, m_delete, m_begin, m_commit, m_rollback, m_pageCount;
    std::unique_ptr<Checkpointer> m_checkpointer;
    std::uint64_t m_commits = 0;    // to the journal, by this store
    size_t m_journalPages = 0;      // in the journal after the last commit
    size_t m_journalLimitPages = 0; // that fit in its bound
    size_t m_pageSize = 4096;
};

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, Log* log,
                                                   Clock clock) {
    if (!clock) clock = [] { return std::chrono::steady_clock::now(); };
    auto store = std::make_unique<SqliteStore>(file, log, std::move(clock));
    store->start();
    return store;
}

} // namespace engine
