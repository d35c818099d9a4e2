// Settings files the store cannot use: they are moved aside untouched, the log says where to,
// and the game goes on with a fresh store. Nothing the player had is deleted.

#include "PrefsFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <optional>
#include <random>

namespace broken_store_test {

using namespace engine;
using prefstest::expectNamesBothFiles;
using prefstest::movedAsideFiles;
using prefstest::quoted;
using prefstest::readBytes;
using prefstest::Sql;
using prefstest::StoreTest;
using prefstest::withSuffix;
using prefstest::writeBytes;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

std::string noise(size_t size) {
    std::mt19937 random(20261223);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

struct BrokenFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool leavesJournal = false; // a -wal file lies next to it, which moves along
};

const BrokenFile kBrokenFiles[] = {
    {"Noise", [](auto& f) { writeBytes(f, noise(8192)); }},
    {"NoiseBehindADatabaseHeader",
     [](auto& f) { writeBytes(f, std::string("SQLite format 3", 16) + noise(4080)); }},
    {"TextFile", [](auto& f) { writeBytes(f, "check=2\ncoins=120\n"); }},
    {"SettingsTableWithOtherColumns",
     [](auto& f) {
         Sql(f).exec("CREATE TABLE settings (name TEXT, amount REAL);"
                     "INSERT INTO settings VALUES ('check', 2.0)");
     }},
    {"SettingsTableWithOtherTypes",
     [](auto& f) {
         Sql(f).exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO settings VALUES ('check', 'two')");
     }},
    {"AnotherProgramsDatabaseMidWrite",
     [](auto& f) {
         Sql db(f);
         db.exec("PRAGMA journal_mode=WAL;"
                 "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT);"
                 "INSERT INTO players (name) VALUES ('check')");
         db.keepJournalOnClose();
     },
     true},
    {"IndexThatDisagreesWithItsTable",
     [](auto& f) {
         {
             Sql db(f);
             db.exec("PRAGMA page_size=512;"
                     "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                     "INSERT INTO settings VALUES ('clearedlevel', 5)");
         }
         // The last letter of the key in the table's row; its index still says "clearedlevel".
         std::string bytes = readBytes(f);
         ASSERT_EQ(bytes.substr(1011, 12), "clearedlevel");
         bytes[1022] = 'x';
         writeBytes(f, bytes);
     }},
    {"SettingsTableWithATrigger",
     [](auto& f) {
         // Drops every new key the game saves, without an error.
         Sql(f).exec(
             "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
             "INSERT INTO settings VALUES ('coins', 120);"
             "CREATE TRIGGER keep BEFORE INSERT ON Settings BEGIN SELECT RAISE(IGNORE); END");
     }},
    {"DamagedPages",
     [](auto& f) {
         {
             Sql db(f);
             db.exec(
                 "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                 " INSERT INTO settings SELECT 'check' || printf('%040d', i), i FROM n");
         }
         // Scribble over two pages in the middle of the table.
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 16u * 4096);
         bytes.replace(8 * 4096, 2 * 4096, noise(2 * 4096));
         writeBytes(f, bytes);
     }},
};

void PrintTo(const BrokenFile& f, std::ostream* out) {
    *out << f.name;
}

class BrokenStore : public StoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenStore, IsMovedAsideKeptAsItWasAndReplacedByAFreshStore) {
    GetParam().make(file);
    const std::string bytes = readBytes(file);
    const fs::path journal = withSuffix(file, "-wal");
    std::optional<std::string> journalBytes;
    if (fs::exists(journal)) journalBytes = readBytes(journal);
    ASSERT_EQ(journalBytes.has_value(), GetParam().leavesJournal);

    fs::path moved;
    {
        auto s = open();
        moved = s->movedAside();
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.parent_path(), file.parent_path());
        EXPECT_THAT(moved.filename().string(), ::testing::StartsWith("settings.db.broken-"));

        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        expectNamesBothFiles(log, file, moved);
        EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "one line on the console";

        // A fresh store: nothing of the old file is read into it.
        EXPECT_FALSE(s->hasKey("check"));
        s->setInt("check", 1);
        s->flush();
    }

    EXPECT_EQ(readBytes(moved), bytes);
    if (journalBytes) {
        EXPECT_EQ(readBytes(withSuffix(moved, "-wal")), *journalBytes);
    }

    auto s = open();
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("check"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    // Nothing else was moved: just the file and its own journal files.
    for (const fs::path& p : movedAsideFiles(file.parent_path()))
        EXPECT_THAT(p.filename().string(), ::testing::StartsWith(moved.filename().string()));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStore, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using BrokenStores = StoreTest;

TEST_F(BrokenStores, ASecondBrokenFileGetsANameOfItsOwn) {
    writeBytes(file, "first scribble");
    const fs::path first = open()->movedAside();
    writeBytes(file, "second scribble");
    const fs::path second = open()->movedAside();

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(readBytes(first), "first scribble");
    EXPECT_EQ(readBytes(second), "second scribble");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(open()->movedAside().empty());
}

// A settings table with rules of someone else's (here a CHECK) reads, but refuses a save: that
// save moves the file aside, as opening would have, and a fresh store takes the whole session.
TEST_F(BrokenStores, ATableThatRefusesASaveIsMovedAsideAndKeepsTheSession) {
    Sql(file).exec(
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER CHECK (value < 1000));"
        "INSERT INTO settings VALUES ('coins', 120), ('clearedlevel', 4)");
    auto s = open();
    ASSERT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("coins"), 120);

    s->setInt("coins", 5000);
    s->flush();
    const fs::path moved = s->movedAside();
    ASSERT_FALSE(moved.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    expectNamesBothFiles(log, file, moved);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("CHECK constraint failed"));
    s.reset();
    EXPECT_EQ(Sql(moved).column("SELECT value FROM settings WHERE key = 'coins'"),
              std::vector<std::string>{"120"});

    s = open();
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("coins"), 5000);
    EXPECT_EQ(s->getInt("clearedlevel"), 4);
    EXPECT_EQ(log.lines().size(), 1u);
}

// No file can be made there at all: the session runs on memory, and says so.
TEST_F(BrokenStores, NoPlaceForAFileMeansSettingsInMemory) {
    const fs::path blocker = dir.path / "data";
    writeBytes(blocker, "a file where the folder should be");
    file = blocker / "settings.db";

    auto s = open();
    EXPECT_TRUE(s->movedAside().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(quoted(file)));

    s->setInt("check", 1);
    s->flush();
    EXPECT_EQ(s->getInt("check"), 1);
    EXPECT_EQ(readBytes(blocker), "a file where the folder should be");
    EXPECT_EQ(log.lines().size(), 1u);
}

// A file edited by hand can hold values that are no 32-bit numbers. Those rows do not make
// the file broken: whole numbers are clamped, the rest read as missing, the log names them, and
// every row stays in the file until the game writes its key.
TEST_F(BrokenStores, ValuesThatAreNot32BitNumbersAreClampedOrMissing) {
    struct Row {
        const char* key;
        const char* stored; // as SQL
        std::optional<int> reads;
        bool named; // in the log line
    };
    const Row rows[] = {
        {"coins", "1099511627776", INT_MAX, true},
        {"debt", "-1099511627776", INT_MIN, true},
        {"most", "2147483647", INT_MAX, false},
        {"least", "-2147483648", INT_MIN, false},
        {"fraction", "1.5", {}, true},
        {"word", "'lots'", {}, true},
        {"numberAsText", "'12'", 12, false}, // the column makes it a number
        {"nothing", "NULL", {}, true},
    };
    {
        Sql db(file);
        db.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER)");
        for (const Row& r : rows)
            db.exec(std::string("INSERT INTO settings VALUES ('") + r.key + "', " + r.stored + ")");
    }

    auto s = open();
    EXPECT_TRUE(s->movedAside().empty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(s->hasKey(r.key), r.reads.has_value());
        EXPECT_EQ(s->getInt(r.key, -1), r.reads.value_or(-1));
    }
    ASSERT_EQ(log.lines().size(), 1u);
    for (const Row& r : rows) {
        const std::string named = std::string("'") + r.key + "'";
        EXPECT_EQ(log.lines()[0].text.find(named) != std::string::npos, r.named) << named;
    }

    // The game writes one of them and deletes another; the rest stay as they were.
    s->setInt("word", 3);
    s->deleteKey("nothing");
    s->setInt("check", 1);
    s->flush();
    Sql db(file);
    EXPECT_EQ(db.column("SELECT value FROM settings WHERE key = 'coins'"),
              std::vector<std::string>{"1099511627776"});
    EXPECT_EQ(db.column("SELECT value FROM settings WHERE key = 'fraction'"),
              std::vector<std::string>{"1.5"});
    EXPECT_EQ(db.column("SELECT value FROM settings WHERE key = 'word'"),
              std::vector<std::string>{"3"});
    EXPECT_TRUE(db.column("SELECT value FROM settings WHERE key = 'nothing'").empty());
}

} // namespace

} // namespace broken_store_test
