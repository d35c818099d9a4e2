// The main menu: the sound switch restored from the store and flipped by its two buttons, play
// through the loading panel, and the commands that do nothing.

#include "MenuFixture.h"

#include <optional>

namespace menu_main_test {

using namespace gametest;
using engine::Prefs;

namespace {

struct StoredSound {
    const char* name;
    std::optional<int> sound; // none: a fresh install
    bool onButtonShown;
    float volume; // the volume was 0.5 before the menu opened
};

[[maybe_unused]] void PrintTo(const StoredSound& c, std::ostream* os) {
    *os << c.name;
}

class MenuSoundAtStart : public MenuTest, public ::testing::WithParamInterface<StoredSound> {};

TEST_P(MenuSoundAtStart, ShowsTheStoredSwitch) {
    const StoredSound& c = GetParam();
    if (c.sound) Prefs::setInt("sound", *c.sound);
    e.setListenerVolume(0.5f);
    loadLevelScene(0);
    EXPECT_EQ(active("btnSoundOn"), c.onButtonShown);
    EXPECT_EQ(active("btnSoundoff"), !c.onButtonShown);
    EXPECT_EQ(volume(), c.volume);
    EXPECT_EQ(stored("sound"), c.sound.has_value()); // reading writes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Values, MenuSoundAtStart,
    ::testing::Values(
        StoredSound{"FreshInstall", std::nullopt, true, 1}, StoredSound{"On", 1, true, 1},
        StoredSound{"Off", 0, false, 0},
        // Neither on nor off: the buttons as the scene has them, the volume as it was.
        StoredSound{"Two", 2, true, 0.5f}, StoredSound{"Negative", -1, true, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheSoundButtonsSwitchEachOtherAndStoreTheChoice) {
    loadLevelScene(0);
    click("btnSoundOn");
    EXPECT_EQ(Prefs::getInt("sound", -1), 0);
    EXPECT_EQ(volume(), 0);
    EXPECT_FALSE(active("btnSoundOn"));
    EXPECT_TRUE(active("btnSoundoff"));

    click("btnSoundoff");
    EXPECT_EQ(Prefs::getInt("sound", -1), 1);
    EXPECT_EQ(volume(), 1);
    EXPECT_TRUE(active("btnSoundOn"));
    EXPECT_FALSE(active("btnSoundoff"));
}

TEST_F(MenuTest, SoundOffHoldsInTheLevelsAndWhenTheMenuOpensAgain) {
    loadLevelScene(0);
    click("btnSoundOn");
    loadLevelScene(2);
    EXPECT_EQ(volume(), 0);
    loadLevelScene(0);
    EXPECT_TRUE(active("btnSoundoff"));
    EXPECT_FALSE(active("btnSoundOn"));
    EXPECT_EQ(volume(), 0);
}

TEST_F(MenuTest, PlayAsksTheLoadingPanelForTheLevelSelection) {
    loadLevelScene(0);
    EXPECT_TRUE(playing("menuMusic"));
    EXPECT_FALSE(active("loadingPanel"));
    click("btn_play");
    EXPECT_EQ(Prefs::getInt("currentlevel"), 404);
    EXPECT_TRUE(active("loadingPanel"));
    EXPECT_FALSE(active("levelPanel")); // the menu under the panel
    EXPECT_GT(framesUntilSceneChanges(), 1);
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

TEST_F(MenuTest, PlayWhileTheLoadIsUnderWayStartsNoSecondOne) {
    loadLevelScene(0);
    click("btn_play");
    auto* panel = object("loadingPanel")->getComponent<game::LoadingPanel>();
    const auto load = panel->asscene;
    ASSERT_TRUE(load);
    frames(2);
    const float progress = load->progress();
    ASSERT_GT(progress, 0);

    // The play button is under the panel now; the command comes all the same.
    only<game::MainGUI>().OnMyClick("play");
    EXPECT_EQ(panel->asscene, load);
    EXPECT_EQ(load->progress(), progress);
    EXPECT_GT(framesUntilSceneChanges(), 0);
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

TEST_F(MenuTest, TheLesserCommandsAndUnknownOnesDoNothing) {
    loadLevelScene(0);
    click("btn_moregames");
    click("btn_setting");
    for (const char* command : {"", "Play", "soundon", "main", "next"})
        only<game::MainGUI>().OnMyClick(command);
    frames(10);
    EXPECT_EQ(e.activeScene().buildIndex(), 0);
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_TRUE(active("btnSoundOn"));
    EXPECT_EQ(volume(), 1);
    EXPECT_FALSE(stored("currentlevel"));
    EXPECT_FALSE(stored("sound"));
}

} // namespace

} // namespace menu_main_test
