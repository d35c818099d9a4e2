#pragma once
// Stand-ins for the main menu and the level-selection screen until those screens are built: a
// camera, a title, and the ad holders (the level-selection copies exercise the rule that the
// first holders stay).

#include <engine/core/Core.h>

namespace content {

void buildMainMenuPlaceholder(engine::Scene& scene);
void buildLevelSelectionPlaceholder(engine::Scene& scene);

} // namespace content
