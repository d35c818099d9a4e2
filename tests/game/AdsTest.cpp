// The ad holders and the ad controller as the scenes meet them.

#include "GameFixture.h"

#include <content/scenes/AdHolders.h>
#include <game/data/Messages.h>
#include <packages/adsdk/BannerView.h>

namespace ads_test {

using namespace gametest;
using adsdk::BannerState;
using engine::Prefs;

namespace {

// Looks the holders up by object name each time rather than caching them, so after a scene change
// a lookup tells which copy is still there.
class Ads : public GameTest {
protected:
    // Null stands for both a missing object and an object without the component, so tests that use
    // the result directly must bring the holders up first, through scene 0 or holdersScene.
    game::AdmobBanner* bannerHolder() const {
        engine::Object* o = object("AdmobBanner");
        return o ? o->getComponent<game::AdmobBanner>() : nullptr;
    }
    game::Interstitial* interstitialHolder() const {
        engine::Object* o = object("Interstitial");
        return o ? o->getComponent<game::Interstitial>() : nullptr;
    }
    // A scene of the given build index that holds only the two ad holders.
    void holdersScene(int buildIndex) {
        engine::Scene& s = e.createScene("holders", buildIndex);
        content::addAdHolders(s);
        // One frame lets the holders start, so a test can check what their start did as soon as
        // this returns.
        frames(1);
    }
};

TEST_F(Ads, LaterCopiesOfTheHoldersGoBeforeAnythingOfTheirSceneStarts) {
    loadLevelScene(0);
    game::AdmobBanner* banner = bannerHolder();
    game::Interstitial* inter = interstitialHolder();
    ASSERT_TRUE(banner && inter);
    const int requests = adsdk::network().requestsMade();
    // One request for the banner and one for the first interstitial; the later copies must not add
    // to it.
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(banner->gameObject().scene().persistent());

    // Scene 1 holds its own copies: gone as soon as it is built, before its first frame.
    ASSERT_TRUE(e.loadSceneNow(1));
    EXPECT_EQ(countNamed("AdmobBanner"), 1);
    EXPECT_EQ(countNamed("Interstitial"), 1);
    // The count alone would also hold if the new copy had replaced the old one; comparing pointers
    // proves that the holder from scene 0 is the survivor.
    EXPECT_EQ(bannerHolder(), banner);
    EXPECT_EQ(interstitialHolder(), inter);
    EXPECT_EQ(adsdk::network().requestsMade(), requests);
    // Two creations show that scene 1 did build its own copies, so the single object counted above
    // is the result of a removal.
    EXPECT_EQ(logCount("AdmobBanner created"), 2);
    EXPECT_EQ(logCount("Interstitial created"), 2);

    // The first frame of scene 1 is when a leftover copy would start, so a count still at 1 means
    // none was left.
    frames(1);
    EXPECT_EQ(logCount("AdmobBanner started"), 1);
    EXPECT_EQ(logCount("Interstitial started"), 1);
    // Its start ran once, in scene 0, so scene 1 shows nothing on its own.
    EXPECT_EQ(logCount("Showing Admob Interstitial"), 0);
}

TEST_F(Ads, TheBannerShowsInTheMainMenuAndLevelScenesHideIt) {
    loadLevelScene(0);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Shown);
    // Shown is what the game asked for and holds at once; a visible banner also needs its ad
    // loaded, which this wait allows for.
    seconds(1.5);
    ASSERT_NE(adsdk::network().visibleBanner(), nullptr);
    EXPECT_EQ(adsdk::network().visibleBanner()->size(), adsdk::AdSize::banner());
    EXPECT_EQ(adsdk::network().visibleBanner()->position(), adsdk::AdPosition::Top);

    loadLevelScene(2);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Hidden);
    EXPECT_EQ(adsdk::network().visibleBanner(), nullptr);
}

// The holder alone decides, with no ad controller in the scene to hide the banner for it.
class FirstHolderScene : public Ads, public ::testing::WithParamInterface<int> {};

TEST_P(FirstHolderScene, ShowsTheBannerOnlyInTheMainMenu) {
    const int scene = GetParam();
    holdersScene(scene);
    // Guards the premise: a controller in the scene could hide the banner itself and mask a wrong
    // choice by the holder.
    ASSERT_EQ(e.findObjectOfType<game::AdsController>(), nullptr);
    ASSERT_NE(bannerHolder()->bannerView, nullptr);
    EXPECT_EQ(adsdk::network().gameBannerState(),
              scene == 0 ? BannerState::Shown : BannerState::Hidden);
}

// 11 and 12 lie on either side of the controller's limit; the holder hides the banner on both
// sides of it.
INSTANTIATE_TEST_SUITE_P(Scenes, FirstHolderScene, ::testing::Values(0, 1, 2, 11, 12, 30));

// The ad controller hides the banner when it starts in one of the game's own scenes, 0 to 11,
// and leaves it alone in any scene further down the build list.
class ControllerScene : public Ads, public ::testing::WithParamInterface<int> {};

TEST_P(ControllerScene, HidesTheBannerOnlyInScenesZeroToEleven) {
    const int scene = GetParam();
    loadLevelScene(0); // the holders, for the whole run
    // Registered only after scene 0 has loaded: for index 0 this takes the place of the main menu,
    // and the holders would otherwise never come up.
    e.registerScene(scene, "controller only", [](engine::Scene& s) {
        s.createObject("AdsController").addComponent<game::AdsController>();
    });
    // Starts from a banner known to be shown, so that finding it hidden after the load can be put
    // down to the controller.
    bannerHolder()->ShowAdmobBanner();
    ASSERT_EQ(adsdk::network().gameBannerState(), BannerState::Shown);

    loadLevelScene(scene);
    ASSERT_EQ(e.activeScene().name(), "controller only");
    auto& controller = *e.findObjectOfType<game::AdsController>();
    EXPECT_EQ(controller.banner.get(), bannerHolder()); // found in every scene
    // With index 11 the banner ends up hidden, with index 12 it stays shown.
    const bool hides = scene <= 11;
    EXPECT_EQ(adsdk::network().gameBannerState(), hides ? BannerState::Hidden : BannerState::Shown);
    // Its show and hide still work wherever it is.
    controller.HideAdmobBanner();
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Hidden);
    controller.ShowAdmobBanner();
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Shown);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ControllerScene, ::testing::Values(0, 1, 11, 12, 13, 30));

class AutomaticShow : public Ads, public ::testing::WithParamInterface<int> {};

TEST_P(AutomaticShow, OnlyTheLevelSelectionAndTheFirstLevelSceneTryIt) {
    const int scene = GetParam();
    holdersScene(scene);
    // Index 1 or 2 gives one try that finds nothing loaded; index 3 gives no try, hence no message
    // of either kind.
    const bool tries = scene == 1 || scene == 2;
    EXPECT_EQ(logCount("Showing Admob Interstitial"), tries ? 1 : 0);
    // Requested moments before: not loaded yet.
    EXPECT_EQ(logCount("Not Loaded AdmobInter"), tries ? 1 : 0);
    EXPECT_EQ(adsdk::network().interstitialsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AutomaticShow, ::testing::Values(0, 1, 2, 3, 11));

TEST_F(Ads, WithNoLatencyTheAutomaticShowShows) {
    // Set before the holders exist, because they send their requests as they come up and the
    // automatic show follows within the same frame.
    adsdk::network().setLatency(0);
    holdersScene(1);
    EXPECT_EQ(adsdk::network().interstitialsShown(), 1);
    EXPECT_EQ(logCount("Not Loaded AdmobInter"), 0);
}

TEST_F(Ads, TwoQuickPausesFindTheSecondInterstitialNotLoaded) {
    loadLevelScene(0);
    seconds(1.5); // the first interstitial has loaded
    loadLevelScene(2);
    tapToStart();

    click("btn_pause");
    EXPECT_EQ(adsdk::network().interstitialsShown(), 1);
    EXPECT_EQ(logCount("Not Loaded AdmobInter"), 0);
    click("btn_resume");
    // No waiting between the two pauses: the first used up the loaded interstitial, and its
    // replacement has not arrived yet.
    click("btn_pause");
    EXPECT_EQ(logCount("Showing Admob Interstitial"), 2);
    EXPECT_EQ(logCount("Not Loaded AdmobInter"), 1);
    EXPECT_EQ(adsdk::network().interstitialsShown(), 1);
    // 1 banner + 1 first interstitial + 1 for each of the two pauses = 4, so the pause that showed
    // nothing asks for a new one too.
    EXPECT_EQ(adsdk::network().requestsMade(), 4); // banner, and one interstitial per show

    // The next one loads in real time, frozen or not.
    click("btn_resume");
    // The wait that follows runs with the game paused. Of this pause and the last one only one may
    // show an ad, as the total must end at 2.
    click("btn_pause");
    seconds(1.5);
    click("btn_resume");
    click("btn_pause");
    EXPECT_EQ(adsdk::network().interstitialsShown(), 2);
}

// Scene 2 is loaded directly, without passing through scene 0, so no persistent holders exist and
// pausing must work without them.
TEST_F(Ads, PauseInALevelReachedWithoutHoldersAsksForNothing) {
    loadLevelScene(2);
    click("btn_pause");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_EQ(logCount("Showing Admob Interstitial"), 0);
    EXPECT_EQ(adsdk::network().requestsMade(), 0);
}

class RemoveAds : public Ads, public ::testing::WithParamInterface<int> {};

TEST_P(RemoveAds, SilencesOnlyTheControllersShows) {
    const int removeAds = GetParam();
    // Any value other than 0 counts as bought, negative ones included, which is why -3 is among
    // the cases.
    const bool silenced = removeAds != 0;
    Prefs::setInt("remove_ads", removeAds);
    // With ads loading at once, a show that does not happen is due to the preference and not to a
    // late ad.
    adsdk::network().setLatency(0);

    // The holders go on as ever: requests, the banner in scene 0, the automatic show.
    loadLevelScene(0);
    EXPECT_EQ(adsdk::network().requestsMade(), 2);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Shown);

    loadLevelScene(2);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Hidden);
    engine::Object* adManager = e.findWithTag("AdManager");
    // Goes through the controller, which drops the show when silenced, so the banner stays as the
    // level scene left it.
    adManager->sendMessage(game::messages::kShowAdmobBanner);
    EXPECT_EQ(adsdk::network().gameBannerState(),
              silenced ? BannerState::Hidden : BannerState::Shown);
    adManager->sendMessage(game::messages::kHideAdmobBanner);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Hidden);

    click("btn_pause");
    // Not even the attempt is logged when silenced: the controller stops before the holder is
    // asked.
    EXPECT_EQ(logCount("Showing Admob Interstitial"), silenced ? 0 : 1);
    EXPECT_EQ(adsdk::network().interstitialsShown(), silenced ? 0 : 1);

    // The holder's own handlers are not gated.
    object("AdmobBanner")->sendMessage(game::messages::kShowAdmobBanner);
    EXPECT_EQ(adsdk::network().gameBannerState(), BannerState::Shown);
}

INSTANTIATE_TEST_SUITE_P(Values, RemoveAds, ::testing::Values(0, 1, -3));

// The automatic show comes from the interstitial holder's own start, not through the controller
// that reads the preference.
TEST_F(Ads, RemoveAdsStillLetsTheAutomaticShowTry) {
    Prefs::setInt("remove_ads", 1);
    adsdk::network().setLatency(0);
    loadLevelScene(1);
    EXPECT_EQ(adsdk::network().interstitialsShown(), 1);
}

struct PlatformCase {
    adsdk::Platform platform;
    bool playStore;
    std::string banner;
    std::string interstitial;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlatformCase; without it a failing case is printed as raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << "platform " << static_cast<int>(c.platform) << (c.playStore ? ", Play Store" : "");
}

class UnitIdentifiers : public Ads, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(UnitIdentifiers, FollowThePlatformAndTheStore) {
    const PlatformCase& c = GetParam();
    // Platform and store flag must both be set before the load, since the holders pick their
    // identifiers when they make their first requests.
    adsdk::network().overridePlatform(c.platform);
    game::AdsController::PlayStoreVersion = c.playStore;
    loadLevelScene(0);
    EXPECT_EQ(bannerHolder()->bannerViewID, c.banner);
    // Checks the view as well as the field, so an identifier chosen too late to reach the request
    // would show up.
    EXPECT_EQ(bannerHolder()->bannerView->unitId(), c.banner);
    EXPECT_EQ(interstitialHolder()->interstitialID, c.interstitial);
    EXPECT_EQ(interstitialHolder()->interstitial->unitId(), c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, UnitIdentifiers,
    ::testing::Values(PlatformCase{adsdk::Platform::Android, false, "busline-android-store2-banner",
                                   "busline-android-store2-interstitial"},
                      PlatformCase{adsdk::Platform::Android, true, "busline-android-play-banner",
                                   "busline-android-play-interstitial"},
                      PlatformCase{adsdk::Platform::IOS, false, "busline-ios-banner",
                                   "busline-ios-interstitial"},
                      PlatformCase{adsdk::Platform::Other, false, "", ""},
                      PlatformCase{adsdk::Platform::Other, true, "", ""}));

TEST_F(Ads, OnOtherPlatformsARequestKeepsTheIdentifierAlreadyThere) {
    adsdk::network().overridePlatform(adsdk::Platform::Other); // desktop and headless builds
    loadLevelScene(0);
    game::Interstitial* inter = interstitialHolder();
    inter->interstitialID = "set-before";
    // This platform has no identifier of its own to put in, so the request builds the new
    // interstitial with the one just set.
    inter->RequestInterstitial();
    EXPECT_EQ(inter->interstitialID, "set-before");
    EXPECT_EQ(inter->interstitial->unitId(), "set-before");

    // And a request without an identifier fills like any other.
    game::AdmobBanner* banner = bannerHolder();
    seconds(1);
    EXPECT_TRUE(banner->bannerView->isLoaded());
}

TEST_F(Ads, TheTopBannerRequestAlwaysUsesThePlayStoreUnitOnAndroid) {
    adsdk::network().overridePlatform(adsdk::Platform::Android);
    loadLevelScene(0);
    game::AdmobBanner* banner = bannerHolder();
    // The store flag is not touched here: this request is expected to pick the Play Store unit
    // whatever the flag holds, unlike the holder's ordinary request.
    banner->RequestTopBanner();
    EXPECT_EQ(banner->bannerViewID, "busline-android-play-banner");
}

} // namespace

} // namespace ads_test
