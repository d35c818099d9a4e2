#pragma once
// The keys of the stored settings. They are part of the player's saved data: renaming one loses
// the progress stored under it, so they are spelled here once and used everywhere.

#include <array>
#include <string_view>

namespace game::keys {

// Bus levels: the level chosen (1 to 20, or 404 to open the level-selection screen) and how
// many of the twenty levels are open (1 to 21).
inline constexpr std::string_view kCurrentLevel = "currentlevel";
inline constexpr std::string_view kClearedLevel = "clearedlevel";

// Sound switch of the main menu (1 on, 0 off) and the level-selection music (1 plays, 0 stops).
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kMusic = "music";

// The bus's view mode: 2 first person with dashboard and steering wheel, 1 chase view with the
// left and right buttons, 3 tilt steering.
inline constexpr std::string_view kCheck = "check";

// Anything but 0 silences the ad controller's banner and interstitial.
inline constexpr std::string_view kRemoveAds = "remove_ads";

// Car stages: the scenery variant of the stage about to be played, whether the stage board has
// run before, and the unlock flags of stages 2 to 20 (stage 1 is always open).
inline constexpr std::string_view kStartLevels = "StartLevels";
inline constexpr std::string_view kOnce = "Once";
inline constexpr std::array<std::string_view, 19> kStageUnlockKeys = {
    "sahne2",  "sahne3",  "sahne4",  "sahne5",  "sahne6",  "sahne7",  "sahne8",
    "sahne9",  "sahne10", "sahne11", "sahne12", "sahne13", "sahne14", "sahne15",
    "sahne16", "sahne17", "sahne18", "sahne19", "sahne20"};

// The unlock key of car stage 2 to 20; empty for any other stage (stage 1 has none).
constexpr std::string_view stageUnlockKey(int stage) {
    if (stage < 2 || stage > 20) return {};
    return kStageUnlockKeys[static_cast<size_t>(stage - 2)];
}

} // namespace game::keys
