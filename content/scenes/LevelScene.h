#pragma once
// One of the ten bus level scenes, built from its layout.

#include <content/scenes/LevelLayout.h>
#include <engine/core/Core.h>

namespace content {

void buildLevelScene(engine::Scene& scene, const LevelLayout& layout);

} // namespace content
