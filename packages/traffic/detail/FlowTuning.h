#pragma once
// How the traffic drives, beyond what TrafficFlow.h shows: the room it keeps, how far it looks,
// how it waits at lights and crossings. Metres and seconds.

namespace traffic::detail {

// A car keeps this much room beyond half its width either side of its way: wide enough for a
// car that strays into its lane, narrow enough that the next lane's traffic passes by.
inline constexpr float kSideMargin = 0.35f;
// What stands this far above or below a car's way is on another road (a bridge, a ramp).
inline constexpr float kLevelSpan = 3.5f;
// A car waiting at a light stops with its front this far before its lane's end.
inline constexpr float kStopSetback = 0.5f;
// A car that stopped at a light may stand this far past the stop line and still wait.
inline constexpr float kLineSlack = 0.25f;
// Look beyond the distance needed to brake from the fastest lane's speed.
inline constexpr float kLookMargin = 6;
// The axles sit this share of the length before and behind the centre; the body points from
// the rear axle's place on the lanes to the front one's, so it turns through a corner.
inline constexpr float kAxleShare = 0.3f;
// A car that comes back into the level needs this much room around where it appears.
inline constexpr float kReentryRoom = 4;
// At a crossing: the farthest a car waits back from it, and the speed by which a waiting car
// judges how soon it would be there.
inline constexpr float kMaxClearance = 8;
inline constexpr float kCrawl = 2;
// The player's vehicle, when it has no solid box to measure: a bus.
inline constexpr float kBusHalfLength = 5.7f, kBusHalfWidth = 1.3f;

} // namespace traffic::detail
