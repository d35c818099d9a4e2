// Damage that does not show at first sight: a changed byte anywhere in a store that was in good
// order, and a file damaged under the running game. Whatever the damage, what the player does in
// this session is there the next time the game starts.

#include "PrefsFixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace damage_test {

using namespace engine;
using prefstest::expectNamesBothFiles;
using prefstest::readBytes;
using prefstest::Sql;
using prefstest::StoreTest;
using prefstest::writeBytes;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The keys a player's store holds after a while, and a value for each.
std::vector<std::pair<std::string, int>> playersKeys() {
    std::vector<std::pair<std::string, int>> keys = {
        {"currentlevel", 4}, {"clearedlevel", 5}, {"sound", 1}, {"music", 1},
        {"check", 2},        {"StartLevels", 1},  {"Once", 1},  {"remove_ads", 0},
    };
    for (int stage = 2; stage <= 20; ++stage)
        keys.emplace_back("sahne" + std::to_string(stage), stage % 3 == 0);
    return keys;
}

// A valid store in small pages, so that its table and index take several pages each and a
// changed byte can land in any part of the file's structure.
std::string smallPagedStore(const fs::path& file) {
    {
        Sql db(file);
        db.exec("PRAGMA page_size=512; PRAGMA journal_mode=WAL;"
                "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER)");
        for (auto& [key, value] : playersKeys())
            db.exec("INSERT INTO settings VALUES ('" + key + "', " + std::to_string(value) + ")");
    }
    return readBytes(file);
}

using DamagedStore = StoreTest;

// One byte changed at a time, all over the file. Either the store finds the damage (and moves the
// file aside) or the file is sound enough to use; in both cases every value written afterwards is
// there in the next session. The seed is fixed, so a failure names a case that can be replayed.
TEST_F(DamagedStore, AChangedByteNeverLosesWhatIsWrittenAfterwards) {
    const std::string good = smallPagedStore(dir.path / "good.db");
    // The first case is known: the last letter of "clearedlevel" in the table's row, which the
    // table's index does not see changed.
    ASSERT_EQ(good[1022], 'l');
    std::vector<std::pair<size_t, char>> cases = {{1022, 'x'}};
    std::mt19937 random(1022);
    while (cases.size() < 250) {
        size_t at = random() % good.size();
        char to = static_cast<char>(good[at] + 1 + random() % 255);
        cases.emplace_back(at, to);
    }

    const auto keys = playersKeys();
    int round = 0;
    for (auto [at, to] : cases) {
        SCOPED_TRACE("byte " + std::to_string(at) + " set to " +
                     std::to_string(static_cast<unsigned char>(to)));
        std::string bytes = good;
        bytes[at] = to;
        file = dir.path / ("case" + std::to_string(++round)) / "settings.db";
        writeBytes(file, bytes);

        {
            auto s = open();
            int v = 100 * round;
            for (auto& [key, value] : keys)
                s->setInt(key, ++v);
            s->setInt("added", round);
            s->flush();
            // Damage is news once, at most; a save that fails every frame would say more.
            EXPECT_LE(log.lines().size(), 1u);
            if (!log.lines().empty()) {
                EXPECT_THAT(log.lines().front().text, HasSubstr("moved it to"));
                EXPECT_FALSE(s->movedAside().empty());
            }
        }
        log.clear();
        auto s = open();
        EXPECT_TRUE(s->movedAside().empty());
        int v = 100 * round;
        for (auto& [key, value] : keys)
            ASSERT_EQ(s->getInt(key, -1), ++v) << key;
        EXPECT_EQ(s->getInt("added"), round);
        EXPECT_TRUE(log.lines().empty());
        s.reset();
        fs::remove_all(file.parent_path());
    }
}

// The file damaged while the game runs (another program, a failing disk): the save that meets
// the damage moves the file aside, as opening would have, and a fresh store takes every value of
// the session, the ones read at the start included.
TEST_F(DamagedStore, DamageMetWhileSavingMovesTheFileAsideAndKeepsTheSession) {
    {
        Sql db(file);
        db.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                " INSERT INTO settings SELECT printf('lap%04d', i), i FROM n");
    }
    auto s = open();
    ASSERT_TRUE(s->movedAside().empty());
    s->setInt("clearedlevel", 5);
    s->flush();

    {
        // Another program's commit makes the store read the file again at its next save...
        Sql other(file);
        other.exec("UPDATE settings SET value = 1 WHERE key = 'lap0001';"
                   "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // ...and everything after the first page is scribbled over.
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 8u * 4096);
    std::mt19937 random(7);
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(random());
    writeBytes(file, bytes);

    s->setInt("clearedlevel", 6);
    s->setInt("lap0002", -2);
    s->flush();
    const fs::path moved = s->movedAside();
    ASSERT_FALSE(moved.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    expectNamesBothFiles(log, file, moved);
    EXPECT_EQ(readBytes(moved), bytes);

    // The fresh store goes on taking the game's writes, without a word more.
    s->setInt("check", 1);
    s->flush();
    EXPECT_EQ(log.lines().size(), 1u);
    s.reset();

    log.clear();
    s = open();
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("clearedlevel"), 6);
    EXPECT_EQ(s->getInt("lap0002"), -2);
    EXPECT_EQ(s->getInt("lap0001"), 1); // read before the damage
    EXPECT_EQ(s->getInt("lap2000"), 2000);
    EXPECT_EQ(s->getInt("check"), 1);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace

} // namespace damage_test
