#pragma once
// The durable settings store: 32-bit integers under text keys.
//
// Reads come from memory. Writes change memory at once and are made durable by flush(), which
// the engine calls at the end of every frame: one SQLite (WAL) transaction holding every change
// of that frame. A crash loses at most the frame in progress and never corrupts the file.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A store that lives only in memory (tests, --memory-settings).
    static std::unique_ptr<SettingsStore> inMemory();

    // The store in `file`, created when missing (with its folder). A file that cannot be opened
    // or read, or that fails its full integrity check, is moved aside under a new name and kept;
    // `log` gets one line naming both paths, and the game goes on with a fresh store at `file`.
    // Damage that a save runs into later, or a table that refuses a save (rules someone added to
    // it), is handled the same way, and the fresh store then holds every value of the session.
    // A file that can be read but not written here (a read-only folder or mount) is read and
    // left as it is; the session then runs in memory, and `log` gets one line saying that its
    // changes will not be kept.
    //
    // While saving fails (a full disk, another copy of the game holding the file), the changes
    // stay in memory and saving is tried again once a second by `clock` (the system's steady
    // clock when empty; tests pass their own).
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log* log,
                                               Clock clock = {});

    // Value under `key`, or `defaultValue` when the key is missing.
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // The game never deletes keys; the runner and tests do.
    virtual void deleteKey(std::string_view key) = 0;

    // Makes this frame's changes durable in one transaction; does nothing when nothing changed.
    virtual void flush() = 0;

    // The journal beside the file (its "-wal") stays within this, but for one save that changes
    // tens of thousands of settings at once, which goes in whole.
    static constexpr std::int64_t kMaxJournalBytes = 4 * 1024 * 1024;

    // Where a broken store was moved to; empty when none was.
    virtual const std::filesystem::path& movedAside() const = 0;
};

} // namespace engine
