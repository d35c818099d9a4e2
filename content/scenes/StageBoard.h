#pragma once
// The car stages' stage board ("stageboard"): twenty numbered tiles on a board seen by the main
// camera, each stage a clickable object named "level1" to "level20". Stages 2 to 20 stand under
// their stage object, which the board hides while the stage is locked, with a padlock over the
// tile. A button leads home to the main menu.

#include <engine/core/Core.h>

namespace content {

void buildStageBoard(engine::Scene& scene);

} // namespace content
