#pragma once
// The interface of a level scene: the heads-up texts and buttons, the on-screen driving
// controls, the pause, game-over and level-complete panels and the tap-to-start overlay, all on
// one canvas and wired to the level manager.

#include <engine/core/Core.h>

namespace game {
class GamemangerScript;
}

namespace content {

// Builds it and fills the level manager's panel and text references.
void buildLevelHud(engine::Scene& scene, game::GamemangerScript& manager);

} // namespace content
