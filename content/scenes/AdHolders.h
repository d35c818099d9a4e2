#pragma once
// The two persistent ad holders, as the scenes that hold them place them.

#include <engine/core/Core.h>

namespace content {

// "AdmobBanner" and "Interstitial", with the game's ad unit identifiers.
void addAdHolders(engine::Scene& scene);

} // namespace content
