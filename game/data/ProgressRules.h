#pragma once
// The rules that join stored keys: how a completed level opens the next one, which level
// buttons are open, and how the bus's view mode toggles. Each reads and writes the store
// directly, at the moment its caller runs it.

#include <optional>

namespace game {

// Run once per completed bus level: when the level played ("currentlevel") is the highest open
// one or beyond it, "clearedlevel" rises by one. Replaying an earlier level changes nothing; the
// first completion on a fresh install stores 2.
void recordLevelCompleted();

// Whether the level button at `index` (from 0, in the screen's order) is open.
bool levelButtonOpen(int index);

// The view mode that "changeView" switches to from `stored`: first person and chase swap; any
// other mode has none and stays as it is.
std::optional<int> toggledViewMode(int stored);

} // namespace game
