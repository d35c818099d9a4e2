/*
 * Spells each clip name once as a compile-time constant, so a mistyped constant fails to build,
 * whereas a mistyped string would only fail to match at run time.
 */
#pragma once
// Animation clips played by name.

#include <string_view>

namespace game::clips {

inline constexpr std::string_view kIdle = "idle";
inline constexpr std::string_view kWalk = "walk";
inline constexpr std::string_view kArm = "arm";
inline constexpr std::string_view kTrunk = "trunk";
inline constexpr std::string_view kStake1a = "stake1a";
inline constexpr std::string_view kStake1b = "stake1b";
inline constexpr std::string_view kTrunk2 = "trunk2";
inline constexpr std::string_view kBladeCol1 = "blade_col1";
inline constexpr std::string_view kBlade1 = "blade1";
inline constexpr std::string_view kBlade2 = "blade2";
inline constexpr std::string_view kSpikes = "spikes";

} // namespace game::clips
