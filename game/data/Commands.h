#pragma once
// The commands the scenes' buttons are bound with.

#include <string_view>

namespace game::commands {

// The level manager's buttons (GamemangerScript.OnMyClick).
inline constexpr std::string_view kMain = "main";
inline constexpr std::string_view kRetry = "retry";
inline constexpr std::string_view kResume = "resume";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kChangeView = "changeView";
inline constexpr std::string_view kNext = "next";
inline constexpr std::string_view kTapToStart = "taptostart";

// The main menu's buttons (MainGUI.OnMyClick).
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kSoundOn = "soundOn";
inline constexpr std::string_view kSoundOff = "soundOff";
inline constexpr std::string_view kMoreGames = "moregames";
inline constexpr std::string_view kSetting = "setting";

// The level-selection screen's buttons (LevelManager.myOnClick): levels 1 to 20, and back.
inline constexpr int kFirstLevelButton = 1;
inline constexpr int kLastLevelButton = 20;
inline constexpr int kBack = 101;

} // namespace game::commands
