/*
 * Picks the ad unit identifier by platform and, on Android, by store.
 */
#include <game/ads/AdUnitChoice.h>
#include <packages/adsdk/Network.h>

namespace game {

std::string chooseAdUnit(const std::string& current, const AdUnitIds& ids, bool playStoreVersion) {
    switch (adsdk::network().platform()) {
    case adsdk::Platform::Android:
        return playStoreVersion ? ids.playStore : ids.otherStore;
    case adsdk::Platform::IOS:
        return ids.ios;
    case adsdk::Platform::Other:
        break;
    }
    // Reached on other platforms only: the holder's identifier stays unchanged.
    return current;
}

} // namespace game
