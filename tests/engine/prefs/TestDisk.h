#pragma once
// A disk for the settings store's tests and benchmarks: an SQLite file system over the system's
// own that can fill up, and that counts the syncs of database files. While it is full it refuses
// every write that would make a file larger, as a full disk does (a write inside a file's
// present size still goes in). While it lives it is SQLite's default, so the store uses it
// without knowing.

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace prefstest {

class TestDisk {
public:
    TestDisk() {
        m_system = sqlite3_vfs_find(nullptr);
        m_vfs = *m_system;
        m_vfs.zName = "busline-test-disk";
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_system->szOsFile;
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &TestDisk::open;
        s_disk = this;
        if (sqlite3_vfs_register(&m_vfs, 1) != SQLITE_OK)
            throw std::runtime_error("cannot register the full disk");
    }
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;
    ~TestDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_system, 1);
        s_disk = nullptr;
    }

    void setFull(bool full) { m_full = full; }
    // Writes refused since the disk was made: one or more for every save that was tried.
    int refusedWrites() const { return m_refused; }
    // Syncs of a database file (not of its journal) made on the thread that made the disk. Only
    // folding the journal into the file syncs it.
    int databaseSyncsOnThisThread() const { return m_databaseSyncs; }

private:
    // Our part of an open file; the system's part follows it in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool database;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        sqlite3_vfs* system = s_disk->m_system;
        int rc = system->xOpen(system, name, file->real, flags, out);
        file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* r = real(f);
        if (s_disk->m_full) {
            sqlite3_int64 size = 0;
            if (r->pMethods->xFileSize(r, &size) == SQLITE_OK && offset + amount > size) {
                ++s_disk->m_refused;
                return SQLITE_FULL;
            }
        }
        return r->pMethods->xWrite(r, data, amount, offset);
    }

    static int sync(sqlite3_file* f, int flags) {
        if (reinterpret_cast<File*>(f)->database && std::this_thread::get_id() == s_disk->m_maker)
            ++s_disk->m_databaseSyncs;
        return real(f)->pMethods->xSync(real(f), flags);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), d, n, o);
        },
        &TestDisk::write,
        [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        },
        &TestDisk::sync,
        [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };

    static inline TestDisk* s_disk = nullptr;
    sqlite3_vfs* m_system;
    sqlite3_vfs m_vfs;
    std::atomic<bool> m_full = false;
    std::atomic<int> m_refused = 0;
    std::atomic<int> m_databaseSyncs = 0;
    std::thread::id m_maker = std::this_thread::get_id();
};

} // namespace prefstest
