#pragma once
// Which of the ten level scenes each bus level is played in. Levels 1 to 10 have a scene each;
// levels 11 to 20 come back to them in an order of their own, and the scene tells the levels
// apart by the stored current level.

#include <game/data/Scenes.h>
#include <game/data/StoredValues.h>

#include <array>

namespace game {

inline constexpr std::array<int, values::kLastLevel> kLevelSceneOfLevel = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, // levels 1 to 10
    5, 6, 7, 8, 3, 4, 7, 8, 9, 7,  // levels 11 to 20
};

// The build index of the scene level 1 to 20 is played in; none (-1) for any other number.
constexpr int levelSceneIndexOf(int level) {
    if (level < values::kFirstLevel || level > values::kLastLevel) return -1;
    return scenes::levelSceneIndex(kLevelSceneOfLevel[static_cast<size_t>(level - 1)]);
}

} // namespace game
