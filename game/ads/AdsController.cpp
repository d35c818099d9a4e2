/*
 * Lets a scene show or hide ads through holders it finds by name. start() must run first to find
 * them; a missing holder turns the calls into no-ops. Showing is barred once the remove-ads
 * preference is set.
 */
#include <game/ads/AdsController.h>
#include <game/data/Messages.h>
#include <game/data/ObjectNames.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>

namespace game {

void AdsController::describe(engine::ClassBuilder& c) {
    c.message(std::string(messages::kShowAdmobBanner), &AdsController::ShowAdmobBanner);
    c.message(std::string(messages::kHideAdmobBanner), &AdsController::HideAdmobBanner);
}

void AdsController::start() {
    engine::Object* i = engine::find(names::kInterstitial);
    inter = i ? i->getComponent<Interstitial>() : nullptr;
    engine::Object* b = engine::find(names::kAdmobBanner);
    banner = b ? b->getComponent<AdmobBanner>() : nullptr;

    const int scene = engine::SceneManager::activeScene().buildIndex();
    // Both ends of the range count, so the main menu and the last level hide the banner too.
    if (scene >= scenes::kMainMenu && scene <= scenes::kLastLevelScene) HideAdmobBanner();
}

bool AdsController::adsRemoved() {
    return engine::Prefs::getInt(keys::kRemoveAds) != 0;
}

void AdsController::ShowAdmobBanner() {
    if (adsRemoved()) return;
    if (banner && banner->bannerView) banner->bannerView->show();
}

// Hiding skips the preference check, so a banner already visible can still be taken down.
void AdsController::HideAdmobBanner() {
    if (banner && banner->bannerView) banner->bannerView->hide();
}

void AdsController::showAdmobInter() {
    if (adsRemoved()) return;
    Interstitial* holder = inter.get();
    if (!holder) return;
    holder->ShowAdmobInter();
    // Asked for after the show, ready for a later call.
    holder->RequestInterstitial();
}

} // namespace game
