#pragma once
// What the settings store tests share: a scratch folder per test, file bytes, and a plain
// SQLite connection for looking at (or preparing) a store file the way another program would.

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace prefstest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "busline-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

// A path as the store's messages write it.
inline std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The one line the store wrote when it set `file` aside names the file and where it went.
inline void expectNamesBothFiles(const engine::Log& log, const fs::path& file,
                                 const fs::path& moved) {
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr(quoted(file)));
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr(quoted(moved)));
}

// Files in `dir` that a broken store was moved to.
inline std::vector<fs::path> movedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".broken-") != std::string::npos)
            out.push_back(entry.path());
    return out;
}

// A plain connection to a database file, outside the store.
class Sql {
public:
    explicit Sql(const fs::path& file) {
        fs::create_directories(file.parent_path());
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    ~Sql() { sqlite3_close(m_db); }

    void exec(const std::string& statements) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, statements.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string what = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(what + " in: " + statements);
        }
    }
    // The first column of every row, as text ("NULL" for null).
    std::vector<std::string> column(const std::string& query) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, query.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::vector<std::string> out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out.emplace_back(text ? std::string(text, sqlite3_column_bytes(s, 0)) : "NULL");
        }
        sqlite3_finalize(s);
        return out;
    }
    std::int64_t number(const std::string& query) {
        auto rows = column(query);
        if (rows.empty()) throw std::runtime_error("no row from: " + query);
        return std::stoll(rows.front());
    }
    // Leaves the write-ahead log behind on close, as a program that crashed would.
    void keepJournalOnClose() {
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

private:
    sqlite3* m_db = nullptr;
};

// A store file in a scratch folder that does not exist yet, and a log for it.
class StoreTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::SettingsStore> open() {
        return engine::SettingsStore::open(file, &log);
    }

    ScratchDir dir;
    fs::path file = dir.path / "data" / "settings.db";
    engine::Log log;
};

} // namespace prefstest
