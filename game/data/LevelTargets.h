#pragma once
// What each bus level asks of the player: the pick-ups that complete it and the fuel the bus
// starts with. The level manager sets them and the pick points complete the level at the same
// number.

#include <optional>

namespace game {

struct LevelTargets {
    int pickUps = 0;
    float fuelSeconds = 0; // seconds of game time
};

// The targets of levels 1 to 20; none for any other number.
std::optional<LevelTargets> levelTargets(int level);

} // namespace game
