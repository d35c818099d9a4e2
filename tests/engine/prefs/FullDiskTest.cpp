// A full disk: the game goes on with its settings in memory, tries to save once a second rather
// than every frame, and saves everything as soon as there is room again.

#include "PrefsFixture.h"
#include "TestDisk.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>

namespace full_disk_test {

using namespace engine;
using prefstest::StoreTest;
using prefstest::TestDisk;
using ::testing::HasSubstr;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr Clock::duration kFrame = Clock::duration(1s) / 60;

class FullDiskStore : public StoreTest {
protected:
    std::unique_ptr<SettingsStore> openWithClock() {
        return SettingsStore::open(file, &log, [this] { return now; });
    }
    // A frame of the game: a sixtieth of a second, a change, the flush.
    void frame(SettingsStore& s, int n) {
        now += kFrame;
        s.setInt("frame", n);
        s.flush();
    }

    TestDisk disk;
    Clock::time_point now{};
};

TEST_F(FullDiskStore, SavingIsTriedOnceASecondAndSucceedsOnceThereIsRoom) {
    auto s = openWithClock();
    s->setInt("clearedlevel", 2);
    s->flush();

    disk.setFull(true);
    for (int i = 0; i < 1000; ++i)
        s->setInt("lap" + std::to_string(i), i);
    s->flush();
    const int firstTry = disk.refusedWrites();
    ASSERT_GT(firstTry, 0);
    ASSERT_EQ(log.lines().size(), 1u) << log.lines().back().text;
    EXPECT_THAT(log.lines()[0].text, HasSubstr("full"));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("once a second"));

    // The rest of that second: no save is tried.
    int n = 0;
    while (now + kFrame < Clock::time_point{} + 1s)
        frame(*s, ++n);
    EXPECT_EQ(disk.refusedWrites(), firstTry);
    // A second after the failure, one try, which fails the same way and says nothing new.
    frame(*s, ++n);
    EXPECT_GT(disk.refusedWrites(), firstTry);
    const int secondTry = disk.refusedWrites();
    for (int i = 0; i < 30; ++i)
        frame(*s, ++n);
    EXPECT_EQ(disk.refusedWrites(), secondTry);
    EXPECT_EQ(log.lines().size(), 1u) << log.lines().back().text;
    EXPECT_EQ(s->getInt("lap999"), 999); // the game reads what it wrote all along

    // Room again: within a second everything is on disk.
    disk.setFull(false);
    for (int i = 0; i < 60; ++i)
        frame(*s, ++n);
    auto other = SettingsStore::open(file, nullptr);
    EXPECT_EQ(other->getInt("clearedlevel"), 2);
    EXPECT_EQ(other->getInt("lap0"), 0);
    EXPECT_EQ(other->getInt("lap999"), 999);
    EXPECT_EQ(other->getInt("frame"), n);
    EXPECT_EQ(disk.refusedWrites(), secondTry);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The game quits while the disk is full and room comes back just before: the last save does not
// wait for its turn.
TEST_F(FullDiskStore, QuittingTriesOnceMore) {
    auto s = openWithClock();
    disk.setFull(true);
    s->setInt("clearedlevel", 3);
    s->flush();
    ASSERT_EQ(log.lines().size(), 1u);
    disk.setFull(false);
    s.reset();
    EXPECT_EQ(SettingsStore::open(file, nullptr)->getInt("clearedlevel"), 3);
}

} // namespace

} // namespace full_disk_test
