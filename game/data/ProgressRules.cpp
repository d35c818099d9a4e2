#include <engine/prefs/Prefs.h>
#include <game/data/PrefKeys.h>
#include <game/data/ProgressRules.h>
#include <game/data/StoredValues.h>

#include <limits>

namespace game {

using engine::Prefs;

void recordLevelCompleted() {
    const int cleared = Prefs::getInt(keys::kClearedLevel);
    const int played = Prefs::getInt(keys::kCurrentLevel);
    if (played < cleared) return;
    // On a fresh install the comparison reads 0 and the increment starts from level 1 open.
    const int open = Prefs::getInt(keys::kClearedLevel, 1);
    // A value put there by other means can sit at the top of the range; it stays there rather
    // than wrap round to a negative count.
    if (open == std::numeric_limits<int>::max()) return;
    Prefs::setInt(keys::kClearedLevel, open + 1);
}

bool levelButtonOpen(int index) {
    return index < Prefs::getInt(keys::kClearedLevel, 1);
}

std::optional<int> toggledViewMode(int stored) {
    if (stored == values::kViewFirstPerson) return values::kViewChase;
    if (stored == values::kViewChase) return values::kViewFirstPerson;
    return std::nullopt;
}

} // namespace game
