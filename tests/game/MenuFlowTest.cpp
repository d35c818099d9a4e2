// A fresh install played from the main menu through level 1 and back to the level selection,
// where level 2 has opened.

#include "MenuFixture.h"

namespace menu_flow_test {

using namespace gametest;
using engine::Prefs;

namespace {

TEST_F(MenuTest, CompletingLevelOneOpensLevelTwoOnTheLevelSelection) {
    openLevelSelection();
    EXPECT_TRUE(interactable("btn_1"));
    EXPECT_FALSE(interactable("btn_2"));

    click("btn_1");
    untilScene(2);
    EXPECT_TRUE(active("taptoStart"));
    EXPECT_EQ(text("pickPoints"), "0/2");
    EXPECT_EQ(text("timer"), "100");

    tapToStart();
    manager().startRoutine("LevelComplete");
    seconds(2);
    ASSERT_TRUE(active("levelCompletePanel"));
    EXPECT_EQ(Prefs::getInt("clearedlevel"), 2);

    click("btn_next");
    untilScene(1);
    EXPECT_TRUE(interactable("btn_1"));
    EXPECT_TRUE(interactable("btn_2"));
    EXPECT_TRUE(labelShown("btn_2"));
    EXPECT_FALSE(interactable("btn_3"));

    // Level 1 again changes nothing; level 2 goes on to its own scene.
    click("btn_2");
    untilScene(3);
    EXPECT_EQ(manager().CurrentLevel, 2);
}

} // namespace

} // namespace menu_flow_test
