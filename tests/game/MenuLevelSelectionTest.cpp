// The level-selection screen: which level buttons open, the music, the two pages and the way
// home, and the levels the buttons load.

#include "MenuFixture.h"

#include <content/BuildList.h>
#include <game/data/LevelScenes.h>
#include <game/data/Messages.h>
#include <packages/adsdk/Network.h>
#include <packages/uitoolkit/EventListener.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace menu_level_selection_test {

using namespace gametest;
using engine::Object;
using engine::Prefs;

namespace {

struct Cleared {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::optional<int> stored; // none: a fresh install
    int open;                  // buttons 1 to this are open
};

[[maybe_unused]] void PrintTo(const Cleared& c, std::ostream* os) {
    *os << c.name;
}

class LevelButtonsOpen : public MenuTest, public ::testing::WithParamInterface<Cleared> {};

// The button and its number label must agree for all twenty levels, including 11 to 20 on the page
// that is hidden when the screen opens. The last check makes sure that opening the screen does not
// store a count: a fresh install must still have none afterwards.
TEST_P(LevelButtonsOpen, UpToTheStoredCount) {
    const Cleared& c = GetParam();
    if (c.stored) Prefs::setInt("clearedlevel", *c.stored);
    openLevelSelection();
    for (int level = 1; level <= 20; ++level) {
        const std::string name = "btn_" + std::to_string(level);
        EXPECT_EQ(interactable(name), level <= c.open) << name;
        EXPECT_EQ(labelShown(name), level <= c.open) << name;
    }
    EXPECT_EQ(stored("clearedlevel"), c.stored.has_value());
}

// A missing count opens level 1, while a stored 0 opens nothing, so the two must not be confused.
// Negative counts open nothing either. Counts past the end, from the 21 stored after level 20 up
// to the largest int, open just the twenty buttons there are.
INSTANTIATE_TEST_SUITE_P(Values, LevelButtonsOpen,
                         ::testing::Values(Cleared{"FreshInstall", std::nullopt, 1},
                                           Cleared{"None", 0, 0}, Cleared{"Negative", -4, 0},
                                           Cleared{"Seven", 7, 7}, Cleared{"Eleven", 11, 11},
                                           Cleared{"All", 20, 20}, Cleared{"AfterTheLast", 21, 20},
                                           Cleared{"Huge", std::numeric_limits<int>::max(), 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The manager wakes while the page is still hidden, and must open the button and enable its label
// even so. No frame runs in this test: the activations alone have to do the work.
TEST_F(MenuTest, AnOpenLevelOnAPageAuthoredHiddenShowsItsNumberWhenTurnedTo) {
    engine::Scene& s = e.createScene("fixture");
    Object& page = s.createObject("Panel2");
    page.setActive(false);
    Object& b = s.createObject("btn_11", &page);
    b.addComponent<engine::Button>().interactable = false;
    auto& label = s.createObject("label", &b).addComponent<engine::Text>();
    label.setEnabled(false);
    Object& managerObject = s.createObject("LevelManager");
    // The manager is kept inactive until its button list is filled. Added to an active object it
    // would wake with an empty list and open nothing.
    managerObject.setActive(false);
    managerObject.addComponent<game::LevelManager>().levelButtons = {&b};
    managerObject.setActive(true);

    page.setActive(true);
    EXPECT_TRUE(b.getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(label.enabled());
}

// A locked level shows its padlock as the look of a button that is not interactable, so the
// opening that makes it interactable takes the padlock away; the page arrows look disabled
// where they lead nowhere.
TEST_F(MenuTest, LockedLevelsShowPadlocksAndArrowsThatLeadNowhereLookDisabled) {
    Prefs::setInt("clearedlevel", 3);
    openLevelSelection();
    // Asks the button how its image should look in its present state and gives the name of the
    // texture in that look. "own" stands for a look without a texture, and "no image" lets a
    // missing image fail as a readable mismatch.
    auto picture = [&](std::string_view name) {
        engine::Object* o = object(name);
        auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        if (!image) return std::string("no image");
        auto look = button(name)->look(image->texture, image->color);
        return look.texture ? look.texture->name : std::string("own");
    };
    // With 3 stored, buttons 1 to 3 show their own look and 4 to 20 the padlock, on both pages.
    for (int level = 1; level <= 20; ++level) {
        const std::string name = "btn_" + std::to_string(level);
        EXPECT_EQ(picture(name), level <= 3 ? "own" : "lockedLevel") << name;
    }

    // There are two pages, so exactly one arrow is usable at a time: next on the first page,
    // previous on the second.
    auto arrows = [&](bool previous, bool next, const char* page) {
        EXPECT_EQ(interactable("previousbutton"), previous) << page;
        EXPECT_EQ(interactable("nextButton"), next) << page;
    };
    arrows(false, true, "first page");
    click("nextButton");
    frames(1);
    arrows(true, false, "second page");
    click("previousbutton");
    frames(1);
    arrows(false, true, "first page again");
}

TEST_F(MenuTest, ALockedLevelIgnoresItsButton) {
    // A stored 0 locks even level 1, so both clicks hit locked buttons.
    Prefs::setInt("clearedlevel", 0);
    openLevelSelection();
    click("btn_1");
    click("btn_2");
    // 404 is what the play button stored on the way here. It must survive, because a click that
    // was let through would have replaced it with the level's number.
    EXPECT_EQ(Prefs::getInt("currentlevel"), 404);
    EXPECT_FALSE(active("loadingPanel"));
    // Gives a load started by mistake time to show itself.
    frames(10);
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

struct LevelScene {
    int level;
    int buildIndex;
};

[[maybe_unused]] void PrintTo(const LevelScene& c, std::ostream* os) {
    *os << "level " << c.level;
}

class LevelButtonLoads : public MenuTest, public ::testing::WithParamInterface<LevelScene> {};

// The click stores the level, hides the level panel and opens the loading panel, all before the
// load ends. Several levels share a scene, so the build index alone does not prove the right one
// was chosen, and the manager's CurrentLevel is checked as well.
TEST_P(LevelButtonLoads, ItsLevelScene) {
    const LevelScene& c = GetParam();
    // All twenty levels are opened, so that no button is locked.
    Prefs::setInt("clearedlevel", 20);
    openLevelSelection();
    chooseLevel(c.level);
    EXPECT_EQ(Prefs::getInt("currentlevel"), c.level);
    EXPECT_TRUE(active("loadingPanel"));
    EXPECT_FALSE(active("levelPanel"));
    untilScene(c.buildIndex);
    // The level scene reads the level it is playing.
    EXPECT_EQ(manager().CurrentLevel, c.level);
}

// Levels 1 to 10 have scenes of their own at build index level + 1. From 11 on the scenes are used
// again in no regular order: level 11 plays in level 5's scene at index 6, level 15 in level 3's
// at index 4, and index 8 serves levels 7, 13, 17 and 20.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelButtonLoads,
    ::testing::Values(LevelScene{1, 2}, LevelScene{2, 3}, LevelScene{3, 4}, LevelScene{4, 5},
                      LevelScene{5, 6}, LevelScene{6, 7}, LevelScene{7, 8}, LevelScene{8, 9},
                      LevelScene{9, 10}, LevelScene{10, 11}, LevelScene{11, 6}, LevelScene{12, 7},
                      LevelScene{13, 8}, LevelScene{14, 9}, LevelScene{15, 4}, LevelScene{16, 5},
                      LevelScene{17, 8}, LevelScene{18, 9}, LevelScene{19, 10}, LevelScene{20, 8}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A loading panel alone in a scene, opened on a stored current level.
class LoadingPanelAlone : public MenuTest, public ::testing::WithParamInterface<LevelScene> {};

// The panel starts its load when it is activated, so it is built inactive and gets one idle frame
// first. It has no level panel to hide here, and the load must work without one.
TEST_P(LoadingPanelAlone, LoadsTheSceneForTheStoredLevel) {
    const LevelScene& c = GetParam();
    Prefs::setInt("currentlevel", c.level);
    e.createScene("fixture");
    Object& o = e.createObject("loadingPanel");
    o.setActive(false);
    o.addComponent<game::LoadingPanel>();
    frames(1);
    o.setActive(true);
    untilScene(c.buildIndex);
}

// 404 leads back to the level selection at build index 1. Other numbers that are no level, below 1
// or above 20, fall back to level 1's scene at index 2.
INSTANTIATE_TEST_SUITE_P(OtherValues, LoadingPanelAlone,
                         ::testing::Values(LevelScene{404, 1}, LevelScene{0, 2}, LevelScene{-1, 2},
                                           LevelScene{21, 2}, LevelScene{405, 2},
                                           LevelScene{101, 2}),
                         [](const auto& info) {
                             // A test name may not contain a minus sign, so -1 becomes Minus1.
                             const int v = info.param.level;
                             return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v);
                         });

// Level 1 is clicked but level 15 is stored while the panel loads, and the scene that opens is
// level 15's. So the panel must read the stored level again when it makes the final load, and not
// rely on what it read on opening.
TEST_F(MenuTest, TheSliderFollowsTheLoadAndTheDirectLoadReadsTheLevelAgain) {
    Prefs::setInt("clearedlevel", 20);
    openLevelSelection();
    click("btn_1");
    auto* slider = object("loadingslider")->getComponent<engine::Slider>();
    auto* panel = object("loadingPanel")->getComponent<game::LoadingPanel>();
    // The progress as each frame begins: the frame shows it, and the last one loads.
    std::vector<float> progress;
    // The limit keeps a load that never finishes from hanging the test.
    while (progress.size() < kLoadFrameLimit) {
        // Read before the frame runs, because this is the value the panel will work with during
        // that frame.
        progress.push_back(panel->asscene->progress());
        // Chosen since the panel opened (as a second quick tap would): the load takes it.
        Prefs::setInt("currentlevel", 15);
        frames(1);
        // The slider and the panel belong to the old scene, so the loop must leave before touching
        // either once the scene has changed.
        if (e.activeScene().buildIndex() != 1) break;
        EXPECT_EQ(slider->value, progress.back());
    }
    // At least three readings are needed to show gradual progress, and the check below reads the
    // last but one.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The final load happens in the first frame that begins with progress above 0.95. The frame
    // before it must still have begun at or below that mark.
    EXPECT_LE(progress[progress.size() - 2], 0.95f);
    EXPECT_GT(progress.back(), 0.95f);
    EXPECT_EQ(e.activeScene().buildIndex(), game::levelSceneIndexOf(15));
}

// Play stores 404, so a level choice has to replace it. If it stayed, the loading panel would come
// back to the level selection instead of opening level 3's scene at index 4.
TEST_F(MenuTest, PlayThenALevelOverwritesTheCurrentLevel) {
    Prefs::setInt("clearedlevel", 3);
    openLevelSelection();
    EXPECT_EQ(Prefs::getInt("currentlevel"), 404);
    click("btn_3");
    EXPECT_EQ(Prefs::getInt("currentlevel"), 3);
    untilScene(4);
}

struct Id {
    const char* name;
    int id;
};

class IdWithoutALevel : public MenuTest, public ::testing::WithParamInterface<Id> {};

// All levels are open and the button sits on the visible page, so only the id can be the reason
// that nothing happens: no panel, no load and no change to the stored level.
TEST_P(IdWithoutALevel, DoesNothing) {
    Prefs::setInt("clearedlevel", 20);
    openLevelSelection();
    // A button bound as the level buttons are, with an id of its own.
    Object& b = e.createObject("btn_odd", object("Panel1"));
    b.addComponent<engine::UIRect>();
    // Bound to the handler the level buttons use, with the id passed along as the argument.
    b.addComponent<engine::Button>().onClick.bind(only<game::LevelManager>(),
                                                  &game::LevelManager::myOnClick, GetParam().id);
    click("btn_odd");
    frames(10);
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_EQ(Prefs::getInt("currentlevel"), 404);
}

// The ids lie just outside the levels 1 to 20 and on both sides of 101, the number in the back
// button's name. A range check that was too wide would let one of them through.
INSTANTIATE_TEST_SUITE_P(Ids, IdWithoutALevel,
                         ::testing::Values(Id{"Zero", 0}, Id{"TwentyOne", 21}, Id{"Minus", -1},
                                           Id{"Hundred", 100}, Id{"HundredTwo", 102}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene has changed by the time the click returns, without the loading panel or a wait for
// frames. Each pass opens the selection afresh, because the one before it left for the main menu.
TEST_F(MenuTest, BackAndHomeBothGoToTheMainMenu) {
    for (const char* way : {"btn_101", "homeButton"}) {
        openLevelSelection();
        click(way);
        EXPECT_EQ(e.activeScene().buildIndex(), 0) << way;
    }
}

// Paging stays within the one scene and stops at the last page: a second click on next keeps page
// 2. Button 15 is open but lies on the hidden page, so clicking it must not start a load.
TEST_F(MenuTest, ThePagesTurnBackAndForth) {
    Prefs::setInt("clearedlevel", 20);
    openLevelSelection();
    EXPECT_TRUE(active("Panel1"));
    EXPECT_FALSE(active("Panel2"));
    click("btn_15"); // not on the page shown
    EXPECT_FALSE(active("loadingPanel"));

    click("nextButton");
    EXPECT_FALSE(active("Panel1"));
    EXPECT_TRUE(active("Panel2"));
    click("nextButton");
    EXPECT_TRUE(active("Panel2"));
    click("previousbutton");
    EXPECT_TRUE(active("Panel1"));
    EXPECT_FALSE(active("Panel2"));
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

// The page control in a scene of its own, its buttons wired as the screen wires them.
class PageControl : public MenuTest {
protected:
    PageControl() { e.createScene("fixture"); }
    // Makes a button that can be clicked but has no handler yet. The page control adds its own
    // when it starts.
    Object& pageButton(std::string name) {
        Object& o = e.createObject(std::move(name));
        o.addComponent<engine::UIRect>();
        o.addComponent<engine::Button>();
        return o;
    }
    // Fills in all references except the ad controller. Callers must finish their changes before
    // the next frame, when the control starts and acts on what it finds.
    game::LevelControl& control(Object& previous, Object& next) {
        auto& c = e.createObject("LevelControl").addComponent<game::LevelControl>();
        c.previousbutton = &previous;
        c.nextButton = &next;
        c.homeButton = &pageButton("homeButton");
        c.Panel1 = &e.createObject("Panel1");
        c.Panel2 = &e.createObject("Panel2");
        return c;
    }
    // Clicks by object and not by name, since two buttons here may share one. The click is only
    // queued, and the frame delivers it.
    void clickOn(Object& o) {
        e.system<engine::UISystem>()->queueClick(*o.getComponent<engine::Button>());
        frames(1);
    }
};

// The control tells its buttons apart by name, not by identity. When both names are the same the
// next-page action wins, so even a click on the previous button shows page 2.
TEST_F(PageControl, AButtonNamedLikeBothPageButtonsShowsPageTwo) {
    Object& previous = pageButton("pageButton");
    Object& next = pageButton("pageButton");
    control(previous, next);
    frames(1);
    ASSERT_TRUE(active("Panel1"));
    clickOn(previous);
    EXPECT_TRUE(active("Panel2"));
    EXPECT_FALSE(active("Panel1"));
}

// A listener already sits on the button before the control starts. The control must add its
// handler to that one: both react to a single click, and no second listener component appears.
TEST_F(PageControl, ItsHandlerJoinsThoseAlreadyListening) {
    Object& previous = pageButton("previousbutton");
    Object& next = pageButton("nextButton");
    std::vector<std::string> heard;
    uitoolkit::EventListener::get(next).onClick.bind(
        [&heard](Object& clicked) { heard.push_back(clicked.name()); });
    control(previous, next);
    frames(1);
    clickOn(next);
    EXPECT_EQ(heard, std::vector<std::string>{"nextButton"});
    EXPECT_TRUE(active("Panel2"));
    EXPECT_EQ(next.getComponents<uitoolkit::EventListener>().size(), 1u);
}

// Which references the scene fills in, and the pages shown (Panel1, Panel2) after the start,
// after a click on next and after one on previous. The pages are authored the wrong way round
// (page 2 shown), so the start's work shows; a part left out is never touched.
struct Parts {
    // Becomes part of the test's name.
    const char* name;
    // True where the reference is filled in, false where it is set to null before the control
    // starts.
    bool previous, next, home, panel1, panel2, ads;
    std::array<bool, 2> atStart, afterNext, afterPrevious;
    // Whether the click on home opens the main menu. If not, the test stays in its own scene,
    // whose build index is -1.
    bool homeLoadsTheMenu;
};

[[maybe_unused]] void PrintTo(const Parts& c, std::ostream* os) {
    *os << c.name;
}

// Hears the banner requests sent to the object it sits on, as an ad controller would.
class BannerRequests : public engine::Behaviour {
public:
    // How many banner requests have arrived.
    int heard = 0;
    void ShowAdmobBanner() { ++heard; }
    // Registers the method under the message's name, which is how a request sent to the object by
    // name finds it.
    static void describe(engine::ClassBuilder& c) {
        c.message(std::string(game::messages::kShowAdmobBanner), &BannerRequests::ShowAdmobBanner);
    }
};

class PageControlParts : public PageControl, public ::testing::WithParamInterface<Parts> {};

// The objects all exist in every case, and only the control's references to them are cleared.
// Buttons left out are still clicked and panels left out still watched, which shows that the
// control really leaves them alone.
TEST_P(PageControlParts, AMissingPartIsLeftOutAndTheRestWorks) {
    const Parts& p = GetParam();
    Object& previous = pageButton("previousbutton");
    Object& next = pageButton("nextButton");
    game::LevelControl& c = control(previous, next);
    // The objects are kept here because the fields that lead to them may be cleared below.
    Object& home = *c.homeButton;
    Object& panel1 = *c.Panel1;
    Object& panel2 = *c.Panel2;
    // Only page 2 is shown now, the opposite of what a complete control shows after its start.
    panel1.setActive(false);
    auto& requests = e.createObject("adController").addComponent<BannerRequests>();
    c.adController = &requests.gameObject();
    if (!p.previous) c.previousbutton = nullptr;
    if (!p.next) c.nextButton = nullptr;
    if (!p.home) c.homeButton = nullptr;
    if (!p.panel1) c.Panel1 = nullptr;
    if (!p.panel2) c.Panel2 = nullptr;
    if (!p.ads) c.adController = nullptr;
    auto pages = [&] { return std::array<bool, 2>{panel1.activeSelf(), panel2.activeSelf()}; };

    frames(1);
    EXPECT_EQ(pages(), p.atStart);
    EXPECT_EQ(requests.heard, p.ads ? 1 : 0);
    clickOn(next);
    EXPECT_EQ(pages(), p.afterNext);
    clickOn(previous);
    EXPECT_EQ(pages(), p.afterPrevious);
    // A click without an object must change nothing.
    c.myClick(nullptr);
    EXPECT_EQ(pages(), p.afterPrevious);
    // Home comes last because it may replace the scene, and with it every object referred to here.
    clickOn(home);
    EXPECT_EQ(e.activeScene().buildIndex(), p.homeLoadsTheMenu ? 0 : -1);
}

constexpr std::array<bool, 2> kPage1{true, false}, kPage2{false, true}, kNone{false, false},
    kBoth{true, true};

// A missing panel keeps whatever state it had. In NoPanel1 the first panel stays hidden, so the
// start, which hides page 2, leaves nothing shown. In NoPanel2 the second stays shown, so the
// start gives both and next, hiding page 1, leaves page 2 alone. A missing button leaves the page
// as it was: without next, page 1 stays throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageControlParts,
    ::testing::Values(
        Parts{"All", true, true, true, true, true, true, kPage1, kPage2, kPage1, true},
        Parts{"NoPages", true, true, true, false, false, true, kPage2, kPage2, kPage2, true},
        Parts{"NoPanel1", true, true, true, false, true, true, kNone, kPage2, kNone, true},
        Parts{"NoPanel2", true, true, true, true, false, true, kBoth, kPage2, kBoth, true},
        Parts{"NoNextButton", true, false, true, true, true, true, kPage1, kPage1, kPage1, true},
        Parts{"NoPreviousButton", false, true, true, true, true, true, kPage1, kPage2, kPage2,
              true},
        Parts{"NoHomeButton", true, true, false, true, true, true, kPage1, kPage2, kPage1, false},
        Parts{"NoAdController", true, true, true, true, true, false, kPage1, kPage2, kPage1, true},
        Parts{"Nothing", false, false, false, false, false, false, kPage2, kPage2, kPage2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene is loaded without running a frame, so the counter is in place before the screen's
// start sends its request. Ten more frames show that the request is not repeated.
TEST_F(MenuTest, TheScreenAsksItsAdControllerForTheBannerOnceAtItsStart) {
    ASSERT_TRUE(e.loadSceneNow(game::scenes::kLevelSelection));
    auto& requests = object("adController")->addComponent<BannerRequests>();
    frames(1);
    EXPECT_EQ(requests.heard, 1);
    frames(10);
    EXPECT_EQ(requests.heard, 1);
}

// Each activation must begin a load of its own for the level stored at that moment. The first, for
// 404, aims at build index 1. After closing, storing level 3 and reopening, a new one aims at
// index 4, and that is the scene that finally opens.
TEST_F(MenuTest, ReactivatingTheLoadingPanelStartsANewLoad) {
    Prefs::setInt("currentlevel", 404);
    e.createScene("fixture");
    Object& cover = e.createObject("levelPanel");
    Object& o = e.createObject("loadingPanel");
    o.setActive(false);
    auto& panel = o.addComponent<game::LoadingPanel>();
    panel.levelPanel = &cover;
    frames(1);
    o.setActive(true);
    frames(1);
    // Keeps the first load, so that later ones can be compared with it.
    const auto first = panel.asscene;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->buildIndex(), 1);
    EXPECT_FALSE(cover.activeSelf());
    o.setActive(true); // already active: nothing new
    EXPECT_EQ(panel.asscene, first);

    // Closed and opened again on another level, as after backing out of a choice.
    o.setActive(false);
    cover.setActive(true);
    Prefs::setInt("currentlevel", 3);
    o.setActive(true);
    ASSERT_NE(panel.asscene, first);
    EXPECT_EQ(panel.asscene->buildIndex(), 4);
    // No frame has run since the panel reopened, so the new load must be at zero and not carry on
    // from the old one.
    EXPECT_EQ(panel.asscene->progress(), 0);
    EXPECT_FALSE(cover.activeSelf());
    untilScene(4);
}

struct Music {
    const char* name;
    std::optional<int> stored;
    // Whether the music source is set to play by itself when it wakes, before the level manager
    // reads the setting.
    bool playingAsAuthored;
    bool playing;
};

[[maybe_unused]] void PrintTo(const Music& c, std::ostream* os) {
    *os << c.name;
}

class StoredMusic : public MenuTest, public ::testing::WithParamInterface<Music> {};

// The setting has three outcomes: 1 or a missing value starts the music, 0 stops it, and another
// number such as 2 leaves it as it was. The cases therefore begin from both playing and silent
// sources.
TEST_P(StoredMusic, StartsOrStopsTheScreensMusic) {
    const Music& c = GetParam();
    if (c.stored) Prefs::setInt("music", *c.stored);
    engine::Scene& s = e.createScene("fixture");
    // Both wake as the scene's objects do, in order: the music playing from its own start when
    // so authored, then the level manager.
    Object& musicObject = s.createObject("bgMusic");
    Object& managerObject = s.createObject("LevelManager");
    // Both objects stay inactive while the clip, the play flag and the reference are set, because
    // waking acts on them.
    musicObject.setActive(false);
    managerObject.setActive(false);
    auto& music = musicObject.addComponent<engine::AudioSource>();
    // Thirty seconds is long enough for the clip to be still playing after the one frame below.
    music.clip = std::make_shared<engine::AudioClip>("tune", 30.0f);
    music.playOnAwake = c.playingAsAuthored;
    managerObject.addComponent<game::LevelManager>().bgMusic = &music;
    musicObject.setActive(true);
    managerObject.setActive(true);
    frames(1);
    EXPECT_EQ(music.isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredMusic,
                         ::testing::Values(Music{"FreshInstall", std::nullopt, false, true},
                                           Music{"On", 1, false, true},
                                           Music{"Off", 0, true, false},
                                           Music{"TwoKeepsItPlaying", 2, true, true},
                                           Music{"TwoKeepsItQuiet", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The setting is read when the screen opens, so storing 0 is followed by loading the scene again
// before the music is checked.
TEST_F(MenuTest, TheRealScreensMusicPlaysUnlessStoredOff) {
    openLevelSelection();
    EXPECT_TRUE(playing("bgMusic"));
    Prefs::setInt("music", 0);
    loadLevelScene(1);
    EXPECT_FALSE(playing("bgMusic"));
}

TEST_F(MenuTest, ChoosingALevelShowsTheBannerWhileItLoads) {
    // Takes away the network's delay, so the banner's state can be checked right after the click.
    adsdk::network().setLatency(0);
    openLevelSelection();
    // The screen's own request comes before the ad controller hides the banner.
    EXPECT_EQ(adsdk::network().gameBannerState(), adsdk::BannerState::Hidden);
    click("btn_1");
    EXPECT_EQ(adsdk::network().gameBannerState(), adsdk::BannerState::Shown);
    // The banner belongs to the loading time only: once the level's scene is running it is hidden
    // again.
    untilScene(2);
    EXPECT_EQ(adsdk::network().gameBannerState(), adsdk::BannerState::Hidden);
}

TEST_F(MenuTest, WithoutAnAdControllerTheLevelLoadsAllTheSame) {
    openLevelSelection();
    // Removed at once, so it is already gone when the click comes. The banner is an extra, and its
    // absence must not hold up the load.
    e.destroyImmediate(*object("adController"));
    click("btn_1");
    untilScene(2);
}

} // namespace

} // namespace menu_level_selection_test
