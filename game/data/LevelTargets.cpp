/*
 * Looks up a level's fixed targets with a range check followed by a switch.
 */
#include <game/data/LevelTargets.h>
#include <game/data/StoredValues.h>

namespace game {

std::optional<LevelTargets> levelTargets(int level) {
    if (level < values::kFirstLevel || level > values::kLastLevel) return std::nullopt;
    switch (level) {
    case 1:
    case 2:
        return LevelTargets{2, 100};
    case 3:
        return LevelTargets{3, 120};
    case 4:
    case 5:
    case 6:
        return LevelTargets{4, 120};
    // Only levels 7 to 20 get here, thanks to the range check.
    default:
        return LevelTargets{5, 150};
    }
}

} // namespace game
