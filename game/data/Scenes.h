#pragma once
// The scenes of the build and the names the code loads and tests them by.

#include <array>
#include <string_view>

namespace game::scenes {

inline constexpr int kMainMenu = 0;
inline constexpr int kLevelSelection = 1;
// The ten level scenes; levels 11 to 20 play in them again.
inline constexpr int kFirstLevelScene = 2;
inline constexpr int kLastLevelScene = 11;
inline constexpr int kLevelSceneCount = kLastLevelScene - kFirstLevelScene + 1;

inline constexpr std::string_view kMainMenuName = "mainmenu";
inline constexpr std::string_view kLevelSelectionName = "levelselection";
inline constexpr std::array<std::string_view, kLevelSceneCount> kLevelSceneNames = {
    "scene1", "scene2", "scene3", "scene4", "scene5",
    "scene6", "scene7", "scene8", "scene9", "scene10"};

// The car stages' way in: their title screen and the stage board.
inline constexpr int kCarTitle = 12;
inline constexpr int kStageBoard = 13;
inline constexpr std::string_view kCarTitleName = "title";
inline constexpr std::string_view kStageBoardName = "stageboard";

// "scene1" to "scene10" for n = 1 to 10; empty otherwise.
constexpr std::string_view levelSceneName(int n) {
    if (n < 1 || n > kLevelSceneCount) return {};
    return kLevelSceneNames[static_cast<size_t>(n - 1)];
}
// Build index of level scene n (1 to 10).
constexpr int levelSceneIndex(int n) {
    return kFirstLevelScene + n - 1;
}

} // namespace game::scenes
