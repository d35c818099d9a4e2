#pragma once
// A full-screen ad. Load a request into it; once it has filled it can be shown, once, and then
// covers the screen until the player closes it (the network keeps that state, so dropping the
// handle while it is on screen does not take it away). Nothing is reported back to the caller.

#include <packages/adsdk/AdLoad.h>

#include <string>

namespace adsdk {

class AdRequest;

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId) : m_unitId(std::move(unitId)) {}

    void loadAd(const AdRequest& request) { m_load = AdLoad::start(request); }
    // Filled and not shown yet.
    bool isLoaded() const { return !m_shown && m_load.filled(); }
    // Puts the ad on screen when it is loaded; does nothing otherwise.
    void show();

    const std::string& unitId() const { return m_unitId; }

private:
    std::string m_unitId;
    AdLoad m_load;
    bool m_shown = false;
};

} // namespace adsdk
