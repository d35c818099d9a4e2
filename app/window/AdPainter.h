#pragma once
// Placeholder ads of the simulated ad network, painted over everything: the game's banner at
// its edge of the screen once it has filled and while it is shown, and an interstitial as a
// full-screen card while one covers the screen (the window's event path closes it).

#include <engine/render/PaintList.h>

namespace app::window {

void paintAds(engine::PaintList& paint, int width, int height);

} // namespace app::window
