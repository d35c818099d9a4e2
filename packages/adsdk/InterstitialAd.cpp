/*
 * Passes a filled ad's unit to the network, once per object.
 */
#include <packages/adsdk/InterstitialAd.h>
#include <packages/adsdk/Network.h>

namespace adsdk {

void InterstitialAd::show() {
    if (!isLoaded()) return;
    m_shown = true;
    network().interstitialShown(m_unitId);
}

} // namespace adsdk
