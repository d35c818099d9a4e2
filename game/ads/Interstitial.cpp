/*
 * Keeps one interstitial holder alive across scene changes and gives it an ad to show. Creation
 * claims the role through the shared flag and requests the ad; the first frame then tries to show
 * it in two scenes. Showing requests nothing by itself, so a further ad needs another request
 * call.
 */
#include <game/ads/AdUnitChoice.h>
#include <game/ads/AdsController.h>
#include <game/ads/Interstitial.h>
#include <game/data/Scenes.h>
#include <packages/adsdk/AdRequest.h>

namespace game {

void Interstitial::awake() {
    if (created) {
        engine::Debug::log(
            "Interstitial created; the interstitial has a holder already, this copy goes");
        // Nothing of this component may be touched after its object is gone.
        engine::destroyImmediate(gameObject());
        // Leaves before the request, so the surplus copy loads no ad.
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
    RequestInterstitial();
    created = true;
    engine::Debug::log("Interstitial created");
}

void Interstitial::start() {
    engine::Debug::log("Interstitial started");
    const int scene = engine::SceneManager::activeScene().buildIndex();
    if (scene == scenes::kLevelSelection || scene == scenes::kFirstLevelScene) ShowAdmobInter();
}

void Interstitial::RequestInterstitial() {
    // The identifier in use goes in beside the three candidates, and the result replaces it.
    interstitialID = chooseAdUnit(interstitialID, {AndroidBannerID, HuaVInterID, iOSBannerID},
                                  AdsController::PlayStoreVersion);
    interstitial = std::make_shared<adsdk::InterstitialAd>(interstitialID);
    interstitial->loadAd(adsdk::AdRequest::Builder().build());
}

void Interstitial::ShowAdmobInter() {
    engine::Debug::log("Showing Admob Interstitial");
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    engine::Debug::log("Not Loaded AdmobInter");
}

} // namespace game
