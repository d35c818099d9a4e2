// The settings store on disk as the game meets it: values written in a frame are there the next
// time the game starts, and the file holds exactly what the game wrote.

#include "PrefsFixture.h"
#include "TestDisk.h"

#include <engine/core/Core.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <set>

namespace sqlite_store_test {

using namespace engine;
using prefstest::Sql;
using prefstest::StoreTest;

namespace {

namespace fs = std::filesystem;

using SettingsFile = StoreTest;

TEST_F(SettingsFile, ValuesComeBackAfterAReopen) {
    {
        auto s = open();
        EXPECT_TRUE(s->movedAside().empty());
        EXPECT_FALSE(s->hasKey("coins"));
        EXPECT_EQ(s->getInt("check", 2), 2);
        EXPECT_EQ(s->getInt("check"), 0);

        s->setInt("coins", 120);
        s->setInt("check", 1);
        s->setInt("fuel", -5);
        s->setInt("most", INT_MAX);
        s->setInt("least", INT_MIN);
        s->setInt("level5", 1);
        EXPECT_EQ(s->getInt("coins"), 120); // memory changes at once
        s->flush();

        s->setInt("check", 2);
        s->deleteKey("level5");
        s->deleteKey("never-written"); // deleting nothing is harmless
        s->flush();
    }
    // The folder was made for it.
    EXPECT_TRUE(fs::exists(file));

    auto s = open();
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("coins"), 120);
    EXPECT_EQ(s->getInt("check", 9), 2);
    EXPECT_EQ(s->getInt("fuel"), -5);
    EXPECT_EQ(s->getInt("most"), INT_MAX);
    EXPECT_EQ(s->getInt("least"), INT_MIN);
    EXPECT_FALSE(s->hasKey("level5"));
    EXPECT_EQ(s->getInt("level5", -1), -1);
    EXPECT_FALSE(s->hasKey("never-written"));
    EXPECT_TRUE(log.lines().empty());
}

// Several changes to one key within a frame: what is saved is where the frame left it.
TEST_F(SettingsFile, AFrameSavesWhereItLeftEachKey) {
    using Step = std::function<void(SettingsStore&)>;
    struct Case {
        const char* what;
        Step before; // an earlier, saved frame
        Step frame;
        std::optional<int> saved;
    };
    const Case cases[] = {
        {"set twice",
         {},
         [](auto& s) {
             s.setInt("k", 1);
             s.setInt("k", 2);
         },
         2},
        {"set, then deleted",
         {},
         [](auto& s) {
             s.setInt("k", 1);
             s.deleteKey("k");
         },
         {}},
        {"deleted, then set again", [](auto& s) { s.setInt("k", 1); },
         [](auto& s) {
             s.deleteKey("k");
             s.setInt("k", 3);
         },
         3},
        {"deleted after an earlier frame saved it",
         [](auto& s) { s.setInt("k", 1); },
         [](auto& s) { s.deleteKey("k"); },
         {}},
        {"changed, then changed back", [](auto& s) { s.setInt("k", 1); },
         [](auto& s) {
             s.setInt("k", 5);
             s.setInt("k", 1);
         },
         1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file = dir.path / ("case" + std::to_string(++n) + ".db");
        {
            auto s = open();
            if (c.before) c.before(*s);
            s->flush();
            c.frame(*s);
            s->flush();
        }
        auto s = open();
        EXPECT_EQ(s->hasKey("k"), c.saved.has_value());
        EXPECT_EQ(s->getInt("k", -1), c.saved.value_or(-1));
    }
}

// A game that writes without pause leaves the journal no time between frames to be folded back
// into the file: it still stays within its bound, and every frame is saved as it ends.
TEST_F(SettingsFile, WritingWithoutPauseKeepsTheJournalWithinItsBound) {
    auto s = open();
    const fs::path journal = prefstest::withSuffix(file, "-wal");
    std::uintmax_t largest = 0;
    int n = 0;
    for (; n < 4000; ++n) {
        for (int k = 0; k < 20; ++k)
            s->setInt("lap" + std::to_string((n * 20 + k) % 3000), n);
        s->flush();
        largest = std::max(largest, fs::file_size(journal));
    }
    EXPECT_LE(largest, static_cast<std::uintmax_t>(SettingsStore::kMaxJournalBytes));
    auto other = SettingsStore::open(file, nullptr);
    EXPECT_EQ(other->getInt("lap" + std::to_string(((n - 1) * 20) % 3000)), n - 1);
    EXPECT_TRUE(log.lines().empty());
}

// Folding the journal into the file syncs the file, which takes milliseconds: that never falls
// in a frame, however fast the game writes. (Closing folds in what is left, and it may.)
TEST_F(SettingsFile, TheFileIsNeverSyncedInAFrame) {
    prefstest::TestDisk disk;
    auto s = open();
    const int atOpen = disk.databaseSyncsOnThisThread();
    for (int n = 0; n < 3000; ++n) {
        for (int k = 0; k < 20; ++k)
            s->setInt("lap" + std::to_string((n * 20 + k) % 3000), n);
        s->flush();
    }
    EXPECT_EQ(disk.databaseSyncsOnThisThread(), atOpen);
    EXPECT_TRUE(log.lines().empty());
}

// Keys are whatever text the game (or a player's edit) chose; none of it is SQL.
TEST_F(SettingsFile, KeysAreKeptVerbatim) {
    const std::set<std::string> keys = {
        "",
        " spaced key ",
        "it's",
        "\"double\" and 'single' quotes",
        "a;b;",
        "x'); DROP TABLE settings; --",
        "1' OR '1'='1",
        "%_*?[]\\",
        "Größe",
        "距離",
        "bus 🚌",
        "line\nbreak\ttab",
    };
    {
        auto s = open();
        int v = 0;
        for (auto& k : keys)
            s->setInt(k, ++v);
        s->flush();
        // A delete of a key that looks like a condition removes that key only.
        s->setInt("' OR 1=1 --", 99);
        s->flush();
        s->deleteKey("' OR 1=1 --");
        s->flush();
    }
    {
        Sql raw(file);
        auto stored = raw.column("SELECT key FROM settings");
        EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), keys);
    }
    auto s = open();
    int v = 0;
    for (auto& k : keys)
        EXPECT_EQ(s->getInt(k, -1), ++v) << "key: " << k;
    EXPECT_TRUE(log.lines().empty());
}

// --- Through the engine ---------------------------------------------------------------------

// Runs an action in every update, as a game component writing its settings would.
class SettingsWriter : public Behaviour {
public:
    void update() override {
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

class SettingsInEngine : public StoreTest {
protected:
    SettingsInEngine() {
        engine->setPrefs(SettingsStore::open(file, &engine->log(), [this] { return now; }));
        engine->createScene();
        writer = &engine->createObject("writer").addComponent<SettingsWriter>();
    }
    void frame() {
        now += std::chrono::steady_clock::duration(std::chrono::seconds(1)) / 60;
        engine->step(1.0 / 60.0);
    }
    // The file as a second copy of the game, started now, would find it.
    std::unique_ptr<SettingsStore> another() { return SettingsStore::open(file, nullptr); }

    std::unique_ptr<Engine> engine =
        std::make_unique<Engine>(Engine::Config{.standardSystems = false});
    SettingsWriter* writer;
    std::chrono::steady_clock::time_point now{}; // the store's clock, which paces its retries
};

TEST_F(SettingsInEngine, AFramesWritesAreOnDiskWhenTheFrameEnds) {
    int n = 0;
    writer->onUpdate = [&] {
        ++n;
        Prefs::setInt("frame", n);
        Prefs::setInt("coins", 10 * n);
        // Still in the frame: the file holds the frames before, not this one.
        auto other = another();
        EXPECT_EQ(other->getInt("frame"), n - 1);
        EXPECT_EQ(other->getInt("coins"), 10 * (n - 1));
    };
    for (int i = 0; i < 3; ++i) {
        frame();
        auto other = another();
        EXPECT_EQ(other->getInt("frame"), n);
        EXPECT_EQ(other->getInt("coins"), 10 * n);
    }
    EXPECT_EQ(n, 3);

    EXPECT_TRUE(engine->log().lines().empty());

    // Quitting saves what was written since the last frame.
    writer->onUpdate = nullptr;
    Prefs::setInt("quitWith", 7);
    engine.reset();
    EXPECT_EQ(another()->getInt("quitWith"), 7);
}

// A session that writes every frame: its journal is folded back into the file as it goes, on
// a thread of the store's own, and at the end one tidy file holds it all.
TEST_F(SettingsInEngine, ALongSessionEndsInOneTidyFile) {
    int n = 0;
    writer->onUpdate = [&] {
        ++n;
        for (int k = 0; k < 10; ++k)
            Prefs::setInt("level" + std::to_string(k * 37 + n % 7) + "_time", n);
        Prefs::setInt("frame", n);
    };
    for (int i = 0; i < 3000; ++i)
        frame();
    EXPECT_TRUE(engine->log().lines().empty());
    engine.reset();

    EXPECT_FALSE(fs::exists(prefstest::withSuffix(file, "-wal")));
    const fs::path alone = dir.path / "copy.db";
    fs::copy_file(file, alone);
    auto copy = SettingsStore::open(alone, &log);
    EXPECT_EQ(copy->getInt("frame"), 3000);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(copy->getInt("level" + std::to_string(k * 37 + 3000 % 7) + "_time"), 3000);
    EXPECT_TRUE(log.lines().empty());
}

// Most frames change nothing, or write a value the store already holds: they leave the file
// alone, so even another copy of the game holding the write lock does not bother them.
TEST_F(SettingsInEngine, FramesWithoutChangesLeaveTheFileAlone) {
    int check = 1;
    writer->onUpdate = [&] { Prefs::setInt("check", check); };
    frame();

    // PRAGMA data_version moves whenever another connection commits to the file.
    Sql observer(file);
    auto version = [&] { return observer.number("PRAGMA data_version"); };
    const auto before = version();
    {
        Sql rival(file);
        rival.exec("BEGIN IMMEDIATE"); // any save now would fail and be logged
        frame();                       // the same value again
        writer->onUpdate = nullptr;
        frame(); // no writes at all
        frame();
        rival.exec("ROLLBACK");
    }
    EXPECT_TRUE(engine->log().lines().empty());
    EXPECT_EQ(version(), before);

    check = 2;
    writer->onUpdate = [&] { Prefs::setInt("check", check); };
    frame();
    EXPECT_NE(version(), before);
    EXPECT_EQ(another()->getInt("check"), 2);
}

// Another copy of the game holding the write lock: the frames go on, the changes wait in
// memory and are saved at the first try (once a second) after the file is free; the log hears
// of it once.
TEST_F(SettingsInEngine, ABusyFileIsSavedToOnceItIsFree) {
    int n = 0;
    writer->onUpdate = [&] {
        ++n;
        Prefs::setInt("frame", n);
        Prefs::setInt("frame" + std::to_string(n), n);
    };
    frame();

    auto saveFailures = [&] { return engine->log().count("cannot save"); };
    {
        Sql rival(file);
        rival.exec("BEGIN IMMEDIATE");
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(saveFailures(), 1);
        EXPECT_EQ(engine->prefs().getInt("frame"), 4);
        EXPECT_EQ(another()->getInt("frame"), 1);
        rival.exec("ROLLBACK");
    }
    frame();
    EXPECT_EQ(another()->getInt("frame"), 1); // not its turn yet
    now += std::chrono::seconds(1);
    frame();
    auto other = another();
    EXPECT_EQ(other->getInt("frame"), 6);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(other->getInt("frame" + std::to_string(i)), i);
    EXPECT_EQ(saveFailures(), 1);

    // The same trouble after a good save is news again.
    Sql rival(file);
    rival.exec("BEGIN IMMEDIATE");
    frame();
    EXPECT_EQ(saveFailures(), 2);
    EXPECT_EQ(engine->log().lines().size(), 2u);
    rival.exec("ROLLBACK");
}

} // namespace

} // namespace sqlite_store_test
