// The simulated ad network: loading in unscaled time, fill, showing and the banner's state.

#include <engine/core/Core.h>
#include <packages/adsdk/AdRequest.h>
#include <packages/adsdk/BannerView.h>
#include <packages/adsdk/InterstitialAd.h>
#include <packages/adsdk/Network.h>

#include <gtest/gtest.h>

#include <memory>

namespace ad_network_test {

using adsdk::BannerState;
using adsdk::network;

namespace {

// A power of two, so adding up frames is exact in binary: 32 of them make 0.5 s with no rounding
// error that could move a load to the next frame.
constexpr double kFrame = 1.0 / 64;

class AdNetwork : public ::testing::Test {
protected:
    // The network is shared by all tests in the process, so latency, fill, auto-close and counters
    // are put back both before and after each one.
    AdNetwork() { network().reset(); }
    ~AdNetwork() override { network().reset(); }

    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame before the cast truncates: 0.5 s gives 32
        // steps, one frame less gives 31.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i)
            e.step(kFrame);
    }
    static adsdk::AdRequest request() { return adsdk::AdRequest::Builder().build(); }
    // Held by pointer so that a test can destroy a banner midway and watch the network's state
    // change.
    static std::unique_ptr<adsdk::BannerView> banner(std::string unit = "unit") {
        return std::make_unique<adsdk::BannerView>(unit, adsdk::AdSize::banner(),
                                                   adsdk::AdPosition::Top);
    }

    engine::Engine e;
};

TEST_F(AdNetwork, LoadsTakeTheLatencyInUnscaledTimeEvenWhileTheGameIsFrozen) {
    network().setLatency(0.5);
    // With scaled time standing still, only a latency counted in unscaled time can run out.
    engine::Time::setTimeScale(0);
    auto b = banner();
    adsdk::InterstitialAd inter("inter");
    b->loadAd(request());
    inter.loadAd(request());

    // Stops after 31 of the 32 frames, so the next single step pins the load to the exact frame.
    seconds(0.5 - kFrame);
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(inter.isLoaded());
    seconds(kFrame);
    EXPECT_TRUE(b->isLoaded());
    EXPECT_TRUE(inter.isLoaded());
    EXPECT_EQ(network().requestsMade(), 2);
}

TEST_F(AdNetwork, NothingLoadsBeforeItIsRequested) {
    // With no latency, waiting cannot be the reason why nothing is loaded; only the missing
    // request can.
    network().setLatency(0);
    auto b = banner();
    adsdk::InterstitialAd inter("inter");
    seconds(1);
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(inter.isLoaded());
    // Showing an ad that has not loaded does nothing and is not counted.
    inter.show();
    EXPECT_EQ(network().interstitialsShown(), 0);
}

TEST_F(AdNetwork, WithoutFillNothingEverLoads) {
    network().setFill(false);
    auto b = banner();
    adsdk::InterstitialAd inter("inter");
    b->loadAd(request());
    inter.loadAd(request());
    seconds(5);
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(inter.isLoaded());
    EXPECT_EQ(network().visibleBanner(), nullptr);
}

TEST_F(AdNetwork, ARequestWithNoUnitIdentifierFillsToo) {
    auto b = banner("");
    b->loadAd(request());
    // Waits for the network's own latency, so the test does not depend on its default value.
    seconds(network().latency());
    EXPECT_TRUE(b->isLoaded());
    EXPECT_EQ(network().visibleBanner(), b.get());
}

TEST_F(AdNetwork, AShownInterstitialCoversTheScreenUntilClosedAndCannotBeShownTwice) {
    network().setLatency(0);
    auto inter = std::make_unique<adsdk::InterstitialAd>("inter");
    inter->loadAd(request());
    // With zero latency the ad is ready straight after the request, without a frame being stepped.
    inter->show();
    EXPECT_EQ(network().interstitialsShown(), 1);
    EXPECT_TRUE(network().interstitialShowing());
    EXPECT_EQ(network().showingUnitId(), "inter");
    // Showing uses up the loaded ad, which is why the second show below leaves the count at 1.
    EXPECT_FALSE(inter->isLoaded());

    inter->show();
    EXPECT_EQ(network().interstitialsShown(), 1);
    // The game replaces its handle while the ad is on screen; the ad stays until closed.
    inter.reset();
    // What is on screen is the network's state, not the handle's, so it outlives the destroyed
    // object until closeInterstitial.
    EXPECT_TRUE(network().interstitialShowing());
    network().closeInterstitial();
    EXPECT_FALSE(network().interstitialShowing());
}

TEST_F(AdNetwork, AutoCloseClosesAShownInterstitialAtOnce) {
    network().setLatency(0);
    network().setAutoClose(true);
    adsdk::InterstitialAd inter("inter");
    inter.loadAd(request());
    inter.show();
    // The ad still counts as shown although it has already closed by the time show returns.
    EXPECT_EQ(network().interstitialsShown(), 1);
    EXPECT_FALSE(network().interstitialShowing());
}

TEST_F(AdNetwork, TheGamesBannerIsTheMostRecentlyCreatedOne) {
    EXPECT_EQ(network().gameBannerState(), BannerState::None);
    auto first = banner("first");
    // The state follows creating and hiding, not loading: this banner reads as Shown without any
    // request, whereas visibleBanner below is checked after a load.
    EXPECT_EQ(network().gameBannerState(), BannerState::Shown);
    first->hide();
    EXPECT_EQ(network().gameBannerState(), BannerState::Hidden);

    auto second = banner("second");
    EXPECT_EQ(network().gameBannerState(), BannerState::Shown);
    second->loadAd(request());
    seconds(network().latency());
    EXPECT_EQ(network().visibleBanner(), second.get());
    second->hide();
    // Hiding the second does not bring the first forward, which is itself hidden and was never
    // loaded.
    EXPECT_EQ(network().visibleBanner(), nullptr);

    // Destroying the newest banner makes the one before it the game's banner, with the Hidden
    // state it was left in.
    second.reset();
    EXPECT_EQ(network().gameBannerState(), BannerState::Hidden); // the first again
    first.reset();
    EXPECT_EQ(network().gameBannerState(), BannerState::None);
}

TEST_F(AdNetwork, ThePlatformIsTheBuildsUnlessOverridden) {
    EXPECT_EQ(network().platform(), adsdk::buildPlatform());
    network().overridePlatform(adsdk::Platform::IOS);
    EXPECT_EQ(network().platform(), adsdk::Platform::IOS);
    // A reset also drops the platform override, which keeps it from leaking into the next test
    // through the fixture.
    network().reset();
    EXPECT_EQ(network().platform(), adsdk::buildPlatform());
}

} // namespace

} // namespace ad_network_test
