#pragma once
// Tags the code looks for. Each object carries at most one.

#include <array>
#include <string_view>

namespace game::tags {

inline constexpr std::string_view kCarBody = "carbody"; // the bus's body collider
inline constexpr std::string_view kHealthPack = "healthpack";
inline constexpr std::string_view kFuelPack = "fuelpack";
inline constexpr std::string_view kOilBarrel = "oilbarrel";
inline constexpr std::string_view kPlayerBus = "PlyerBus";  // what the fall-down zones detect
inline constexpr std::string_view kPlayer = "Player";       // what passengers walk to
inline constexpr std::string_view kRouteMarker = "PD";      // road-traffic route markers
inline constexpr std::string_view kAdManager = "AdManager"; // the object with the ad controller
inline constexpr std::string_view kSpikes = "spikes";
// The engine's tag for the camera the scene is seen through.
inline constexpr std::string_view kMainCamera = "MainCamera";

// The pick points of level n are tagged "p" followed by n.
inline constexpr std::array<std::string_view, 20> kPickPointTags = {
    "p1",  "p2",  "p3",  "p4",  "p5",  "p6",  "p7",  "p8",  "p9",  "p10",
    "p11", "p12", "p13", "p14", "p15", "p16", "p17", "p18", "p19", "p20"};
constexpr std::string_view pickPointTag(int level) {
    if (level < 1 || level > 20) return {};
    return kPickPointTags[static_cast<size_t>(level - 1)];
}

} // namespace game::tags
