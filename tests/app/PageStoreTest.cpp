// The browser's settings store over a stand-in for the page's storage: what the game writes in
// a frame is in the page's storage when the frame ends, under the game's prefix, and a page
// loaded again reads it back; a storage that is missing or refuses writes never costs the
// player the session's progress.

#include <app/PageStore.h>
#include <engine/core/Core.h>

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace page_store_test {

namespace {

using app::PageStorage;

// The page's storage as a browser keeps it: names to texts, for every page of the site.
class FakeStorage final : public PageStorage {
public:
    std::map<std::string, std::string> items;
    bool readable = true;
    bool writable = true;
    int writes = 0;

    std::optional<Entries> entries(const std::string& prefix) const override {
        if (!readable) return std::nullopt;
        Entries out;
        for (auto& [name, value] : items)
            if (name.starts_with(prefix)) out.emplace_back(name, value);
        return out;
    }
    bool set(const std::string& name, const std::string& value) override {
        if (!writable) return false;
        ++writes;
        items[name] = value;
        return true;
    }
    bool remove(const std::string& name) override {
        if (!writable) return false;
        ++writes;
        items.erase(name);
        return true;
    }
};

class PageStoreTest : public testing::Test {
protected:
    std::unique_ptr<engine::SettingsStore> open() {
        return app::openPageStore(storage, app::kPageStorePrefix, &log);
    }
    FakeStorage storage;
    engine::Log log;
};

TEST_F(PageStoreTest, AFramesWritesReachThePageWhenItEndsAndComeBackOnTheNextLoad) {
    engine::Engine e;
    e.setPrefs(open());
    e.prefs().setInt("coins", 120);
    e.prefs().setInt("least", INT_MIN);
    e.prefs().setInt("most", INT_MAX);
    e.prefs().setInt("level5", 1);
    EXPECT_TRUE(storage.items.empty()) << "written before the frame ended";
    e.step(1.0 / 60);
    EXPECT_EQ(storage.items, (std::map<std::string, std::string>{{"busline.coins", "120"},
                                                                 {"busline.least", "-2147483648"},
                                                                 {"busline.level5", "1"},
                                                                 {"busline.most", "2147483647"}}));

    e.prefs().deleteKey("level5");
    e.prefs().setInt("coins", 90);
    e.step(1.0 / 60);
    EXPECT_FALSE(storage.items.contains("busline.level5"));

    const int writes = storage.writes;
    e.prefs().setInt("coins", 90); // the value it has
    e.step(1.0 / 60);
    EXPECT_EQ(storage.writes, writes) << "a frame without changes writes nothing";

    auto again = open();
    EXPECT_EQ(again->getInt("coins"), 90);
    EXPECT_EQ(again->getInt("least"), INT_MIN);
    EXPECT_EQ(again->getInt("most"), INT_MAX);
    EXPECT_FALSE(again->hasKey("level5"));
    EXPECT_EQ(again->getInt("check", 2), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PageStoreTest, OnlyWholeNumbersUnderTheGamesPrefixAreRead) {
    storage.items = {{"busline.check", "1"},    {"busline.coins", "12abc"},
                     {"busline.fuel", ""},      {"busline.big", "99999999999"},
                     {"other-site.check", "7"}, {"buslinecheck", "5"},
                     {"busline.sound", "-1"}};
    auto s = open();
    EXPECT_EQ(s->getInt("check"), 1);
    EXPECT_EQ(s->getInt("sound"), -1);
    for (const char* missing : {"coins", "fuel", "big"})
        EXPECT_FALSE(s->hasKey(missing)) << missing;
    ASSERT_EQ(log.count("not whole numbers"), 1) << "reported in one line";
    EXPECT_TRUE(log.contains("busline.coins=\"12abc\""));
    EXPECT_TRUE(log.contains("busline.big=\"99999999999\""));

    // Nothing the store could not read is lost by opening it...
    s->flush();
    EXPECT_EQ(storage.items.at("busline.coins"), "12abc");
    EXPECT_EQ(storage.items.at("other-site.check"), "7");
    // ...until the game writes the key itself.
    s->setInt("coins", 3);
    s->flush();
    EXPECT_EQ(storage.items.at("busline.coins"), "3");
}

TEST_F(PageStoreTest, RefusedWritesStayInMemoryAndAreSavedWhenThePageTakesThemAgain) {
    auto s = open();
    storage.writable = false;
    s->setInt("coins", 5);
    s->setInt("level3", 1);
    s->flush();
    s->setInt("coins", 6);
    s->flush();
    EXPECT_EQ(s->getInt("coins"), 6);
    EXPECT_EQ(log.count("refuses to save"), 1) << "reported once, not every frame";

    storage.writable = true;
    s->flush();
    EXPECT_EQ(storage.items, (std::map<std::string, std::string>{{"busline.coins", "6"},
                                                                 {"busline.level3", "1"}}));
    EXPECT_TRUE(log.contains("saves again"));
}

TEST_F(PageStoreTest, WithoutAPageStorageTheSessionPlaysFromMemory) {
    storage.readable = false;
    storage.writable = false;
    auto s = open();
    EXPECT_EQ(log.count("cannot be read"), 1);
    s->setInt("coins", 5);
    s->flush();
    EXPECT_EQ(s->getInt("coins"), 5);
    EXPECT_EQ(log.lines().size(), 1u) << "no complaint about saving on top";
}

} // namespace

} // namespace page_store_test
