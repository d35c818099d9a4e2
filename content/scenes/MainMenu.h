#pragma once
// Scene 0, where the game starts: the bus game's main menu with play, the sound switch and the
// two lesser buttons, its loading panel, its music, and the two ad holders.

#include <engine/core/Core.h>

namespace content {

void buildMainMenu(engine::Scene& scene);

} // namespace content
