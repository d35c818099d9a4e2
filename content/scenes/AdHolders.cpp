/*
 * Creates two scene objects, one for banner ads and one for interstitials, and gives each
 * component its identifiers per platform; every call adds a new pair.
 */
#include <content/scenes/AdHolders.h>
#include <game/ads/AdmobBanner.h>
#include <game/ads/Interstitial.h>
#include <game/data/ObjectNames.h>

namespace content {

void addAdHolders(engine::Scene& scene) {
    auto& banner = scene.createObject(std::string(game::names::kAdmobBanner))
                       .addComponent<game::AdmobBanner>();
    // Set only once addComponent has returned, so nothing run inside that call sees these values.
    banner.AndroidBannerID = "busline-android-play-banner";
    banner.iOSBannerID = "busline-ios-banner";
    banner.HauVbanner = "busline-android-store2-banner";

    auto& inter = scene.createObject(std::string(game::names::kInterstitial))
                      .addComponent<game::Interstitial>();
    // Despite the BannerID names, these two fields take interstitial identifiers.
    inter.AndroidBannerID = "busline-android-play-interstitial";
    inter.iOSBannerID = "busline-ios-interstitial";
    inter.HuaVInterID = "busline-android-store2-interstitial";
}

} // namespace content
