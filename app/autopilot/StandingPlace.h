#pragma once
// Where in a stop the bus stands: as close to its waiting passengers as it can come without
// touching them, so the first of them boards after a step or two instead of a walk across the
// lane. A passenger's first touch of anything lets them board, so the bus keeps a hand's width
// off their reach; the route's pull-in (RoutePlan.h) keeps it off the kerb.

#include <engine/core/Core.h>

namespace app::autopilot {

// Metres from the bus's centre line to the waiting passengers it stands beside: half the bus's
// width, the reach of a passenger's boarding trigger and a margin.
inline constexpr float kBesidePassengers = 2.2f;

// The point to stand on in `stop`: its centre moved across towards the passengers still
// waiting at it, until they are kBesidePassengers away; its centre when none wait there.
engine::Vec3 standingPlace(const engine::Object& stop);

} // namespace app::autopilot
