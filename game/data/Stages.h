#pragma once
// The twenty car stages of the stage board. They share the ten level scenes: stages 1 to 10
// play them in order with the mountains and terrain, 11 to 15 come back to scenes 1 to 5 with
// every piece of scenery, and 16 to 20 to scenes 6 to 10 with only the water.

#include <game/data/Scenes.h>
#include <game/data/StoredValues.h>

#include <string_view>

namespace game::stages {

inline constexpr int kFirstStage = 1;
inline constexpr int kLastStage = 20;

// The level scene ("scene1" to "scene10") stage 1 to 20 loads; empty for any other stage.
constexpr std::string_view sceneName(int stage) {
    if (stage < kFirstStage || stage > kLastStage) return {};
    return scenes::levelSceneName((stage - 1) % scenes::kLevelSceneCount + 1);
}

// The scenery variant ("StartLevels") that choosing stage 1 to 20 stores.
constexpr int sceneryVariant(int stage) {
    if (stage <= 10) return values::kSceneryMountainsTerrain;
    if (stage <= 15) return values::kSceneryMountainsTerrainWater;
    return values::kSceneryWaterOnly;
}

} // namespace game::stages
