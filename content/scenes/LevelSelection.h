#pragma once
// Scene 1: the level-selection screen, twenty level buttons on two pages with their page and
// home buttons, the loading panel that opens the chosen level, the screen's music, the ad
// controller and copies of the ad holders (which give way to the first ones).

#include <engine/core/Core.h>

namespace content {

void buildLevelSelection(engine::Scene& scene);

} // namespace content
