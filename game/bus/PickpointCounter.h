#pragma once
// The pick-ups made in the level being played: one counter for the whole process, which the
// level manager shows and the pick points change. Each pick point sets it to 0 when it is
// created, so every level run starts from 0; a scene load as such leaves it alone.

namespace game {

inline int pickpointCounter = 0;

} // namespace game
