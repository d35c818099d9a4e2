#pragma once
// Holds the game's interstitial ad for the whole run, claimed and kept like the banner holder
// (with a flag of its own). The interstitial is requested when the holder is created and again
// after each show through the ad controller.

#include <engine/core/Core.h>
#include <packages/adsdk/InterstitialAd.h>

#include <memory>
#include <string>

namespace game {

class Interstitial : public engine::Behaviour {
public:
    std::shared_ptr<adsdk::InterstitialAd> interstitial; // the last one requested, or none
    // Set once a holder has claimed the role; shared by all holders and never cleared.
    static inline bool created = false;
    std::string interstitialID;  // the unit identifier of the last request
    std::string AndroidBannerID; // Android, Play Store builds (named as the banner's field)
    std::string iOSBannerID;
    std::string HuaVInterID; // Android, builds for the other store

    void awake() override;
    // On the first frame of the scene the holder was created in: the level-selection screen and
    // the first level scene try to show it at once.
    void start() override;

    void RequestInterstitial();
    // Shows the interstitial when it has loaded; otherwise only says so in the log.
    void ShowAdmobInter();

    // The handle is the ad network's and has no field form; its identifier is listed instead.
    void reflect(engine::FieldVisitor& v) override {
        v("created", created);
        v("interstitialID", interstitialID);
        v("AndroidBannerID", AndroidBannerID);
        v("iOSBannerID", iOSBannerID);
        v("HuaVInterID", HuaVInterID);
    }

    // Tests only: the game never clears the flag; a test that starts the game afresh does.
    static void resetCreatedForTests() { created = false; }
};

} // namespace game
