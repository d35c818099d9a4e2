#pragma once
// Object names the code looks up or compares.

#include <array>
#include <string_view>

namespace game::names {

inline constexpr std::string_view kPickpointAudio = "pickpointAudio";
inline constexpr std::string_view kInterstitial = "Interstitial";
inline constexpr std::string_view kAdmobBanner = "AdmobBanner";
inline constexpr std::string_view kPlayerVehicle = "Bus 2"; // the bus, and the car of the stages
inline constexpr std::string_view kBackdrop = "Backdrop";
inline constexpr std::string_view kWheelCollider = "WheelCollider";

// The stage objects of the stage board, "level1" to "level20".
inline constexpr std::array<std::string_view, 20> kStageObjects = {
    "level1",  "level2",  "level3",  "level4",  "level5",  "level6",  "level7",
    "level8",  "level9",  "level10", "level11", "level12", "level13", "level14",
    "level15", "level16", "level17", "level18", "level19", "level20"};
constexpr std::string_view stageObjectName(int stage) {
    if (stage < 1 || stage > 20) return {};
    return kStageObjects[static_cast<size_t>(stage - 1)];
}

} // namespace game::names
