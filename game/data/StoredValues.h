#pragma once
// Values with a meaning of their own that the stored settings hold.

namespace game::values {

// "currentlevel" when the level-selection screen is to open instead of a level.
inline constexpr int kOpenLevelSelection = 404;

// The bus levels, and "clearedlevel" once the last of them is completed.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 20;

// "check": the bus's view modes.
inline constexpr int kViewChase = 1;       // chase camera, dashboard hidden, left/right buttons
inline constexpr int kViewFirstPerson = 2; // first person, dashboard and steering wheel
inline constexpr int kViewTilt = 3;        // tilt steering

// "sound" and "music".
inline constexpr int kOff = 0;
inline constexpr int kOn = 1;

// "StartLevels": the scenery variants of a car stage.
inline constexpr int kSceneryMountainsTerrainWater = 0;
inline constexpr int kSceneryMountainsTerrain = 1;
inline constexpr int kSceneryWaterOnly = 2;

// "sahne2" to "sahne20" and "Once".
inline constexpr int kSet = 1;

} // namespace game::values
