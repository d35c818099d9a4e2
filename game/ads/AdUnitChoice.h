#pragma once
// Which ad unit identifier a holder requests with on the ad network's platform. The identifiers
// themselves are set in the scenes.

#include <string>

namespace game {

struct AdUnitIds {
    const std::string& playStore;  // Android, Play Store build
    const std::string& otherStore; // Android, the other store's build
    const std::string& ios;
};

// Android takes the identifier of its store, iOS its own; on any other platform the holder keeps
// `current`, the identifier it requested with last (none at first).
std::string chooseAdUnit(const std::string& current, const AdUnitIds& ids, bool playStoreVersion);

} // namespace game
