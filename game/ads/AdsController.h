#pragma once
// The ad controller of a scene: finds the two ad holders when it starts and offers the show and
// hide calls that menus and panels make. Showing is silenced while "remove_ads" holds anything
// but 0; hiding always works.

#include <engine/core/Core.h>
#include <game/ads/AdmobBanner.h>
#include <game/ads/Interstitial.h>

namespace game {

class AdsController : public engine::Behaviour {
public:
    engine::Ref<Interstitial> inter;
    engine::Ref<AdmobBanner> banner;
    // Chooses which Android identifiers the holders use; no build of the game sets it.
    static inline bool PlayStoreVersion = false;

    void start() override;

    void ShowAdmobBanner();
    void HideAdmobBanner();
    // Shows the interstitial if it has loaded, and requests the next one at once, so it loads
    // while this one is on screen. Without an interstitial holder it does nothing.
    void showAdmobInter();

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override {
        v("inter", inter);
        v("banner", banner);
        v("PlayStoreVersion", PlayStoreVersion);
    }

private:
    static bool adsRemoved();
};

} // namespace game
