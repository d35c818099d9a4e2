#pragma once
// The car stages' title screen ("title"): the immediate-mode title menu with its start button,
// sound switch and cross-promotion box over a painted street, the start leading on to the stage
// board, and a button home to the main menu.

#include <engine/core/Core.h>

namespace content {

void buildCarTitle(engine::Scene& scene);

} // namespace content
