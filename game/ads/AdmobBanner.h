#pragma once
// Holds the game's one banner ad for the whole run. The first holder created claims the role,
// survives every scene load and requests the banner; a copy in a later scene removes itself at
// once, before anything of its scene starts. Afterwards the banner is only shown and hidden.

#include <engine/core/Core.h>
#include <packages/adsdk/BannerView.h>

#include <memory>
#include <string>

namespace game {

class AdmobBanner : public engine::Behaviour {
public:
    std::shared_ptr<adsdk::BannerView> bannerView; // the banner of the last request, or none
    // Set once a holder has claimed the role; shared by all holders and never cleared.
    static inline bool created = false;
    std::string bannerViewID; // the unit identifier of the last request
    std::string AndroidBannerID;
    std::string iOSBannerID;
    std::string HauVbanner; // Android, builds for the other store

    void awake() override;
    void start() override;

    // A new banner view at the top of the screen, of the standard size, with the platform's
    // unit, loading.
    void RequestBanner();
    // The same, always with the Play Store unit on Android.
    void RequestTopBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();

    static void describe(engine::ClassBuilder& c);
    // The handle is the ad network's and has no field form; its identifier is listed instead.
    void reflect(engine::FieldVisitor& v) override {
        v("created", created);
        v("bannerViewID", bannerViewID);
        v("AndroidBannerID", AndroidBannerID);
        v("iOSBannerID", iOSBannerID);
        v("HauVbanner", HauVbanner);
    }

    // Tests only: the game never clears the flag; a test that starts the game afresh does.
    static void resetCreatedForTests() { created = false; }

private:
    void request(std::string unitId);
};

} // namespace game
