/*
 * Keeps a single banner holder alive across scenes and lets messages show or hide its view. The
 * first awake() requests the banner and sets the shared flag; any later copy sees the flag and
 * destroys itself. Each request replaces the view and records the identifier used.
 */
#include <game/ads/AdUnitChoice.h>
#include <game/ads/AdmobBanner.h>
#include <game/ads/AdsController.h>
#include <game/data/Messages.h>
#include <game/data/Scenes.h>
#include <packages/adsdk/AdRequest.h>
#include <packages/adsdk/Network.h>

namespace game {

void AdmobBanner::describe(engine::ClassBuilder& c) {
    c.message(std::string(messages::kShowAdmobBanner), &AdmobBanner::ShowAdmobBanner);
    c.message(std::string(messages::kHideAdmobBanner), &AdmobBanner::HideAdmobBanner);
}

void AdmobBanner::awake() {
    if (created) {
        engine::Debug::log("AdmobBanner created; the banner has a holder already, this copy goes");
        // Nothing of this component may be touched after its object is gone.
        engine::destroyImmediate(gameObject());
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
    RequestBanner();
    created = true;
    engine::Debug::log("AdmobBanner created");
    // Must follow RequestBanner(), as showing and hiding do nothing without a view. Only the main
    // menu starts with the banner visible.
    if (engine::SceneManager::activeScene().buildIndex() != scenes::kMainMenu)
        HideAdmobBanner();
    else
        ShowAdmobBanner();
}

void AdmobBanner::start() {
    engine::Debug::log("AdmobBanner started");
}

void AdmobBanner::RequestBanner() {
    request(chooseAdUnit(bannerViewID, {AndroidBannerID, HauVbanner, iOSBannerID},
                         AdsController::PlayStoreVersion));
}

void AdmobBanner::RequestTopBanner() {
    if (adsdk::network().platform() == adsdk::Platform::Android) {
        request(AndroidBannerID);
        return;
    }
    RequestBanner();
}

void AdmobBanner::request(std::string unitId) {
    // Stored first because the view is built from it, and because chooseAdUnit() hands it back on
    // platforms without a unit of their own.
    bannerViewID = std::move(unitId);
    bannerView = std::make_shared<adsdk::BannerView>(bannerViewID, adsdk::AdSize::banner(),
                                                     adsdk::AdPosition::Top);
    bannerView->loadAd(adsdk::AdRequest::Builder().build());
}

void AdmobBanner::ShowAdmobBanner() {
    if (bannerView) bannerView->show();
}

void AdmobBanner::HideAdmobBanner() {
    if (bannerView) bannerView->hide();
}

} // namespace game
