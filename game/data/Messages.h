#pragma once
// Messages sent by name, and the timed routines started by name.

#include <string_view>

namespace game::messages {

inline constexpr std::string_view kCoinIncrement = "coinIncrement";
inline constexpr std::string_view kShowAdmobBanner = "ShowAdmobBanner";
inline constexpr std::string_view kHideAdmobBanner = "HideAdmobBanner";
// The level manager's level-complete routine, which the pick points start by name.
inline constexpr std::string_view kLevelComplete = "LevelComplete";

} // namespace game::messages
