#pragma once
// Where the bus is to go next. On a level with a road network: the open stop of the level being
// played that is nearest by the way there along the roads (so a stop just across the road, or
// behind the bus, counts as the drive it takes, not as the crow flies); stop after stop this
// makes a tour of them all. Without a network, the stop the guide arrow points at as the bus
// sets off, as the player sees it, or else the nearest open stop. The arrow swings to whichever
// stop is nearest as the bus goes; the driver keeps to the one it chose until that one is done,
// so a stop off the main road is not left for last.

#include <app/autopilot/RoutePlan.h>
#include <engine/core/Core.h>
#include <game/bus/PlayerAI.h>
#include <packages/traffic/RoadNetwork.h>

#include <optional>

namespace app::autopilot {

class NextStop {
public:
    // The stop, or null when none is left (or the level has none); `roads` may be null.
    engine::Object* find(engine::Object& bus, const traffic::RoadNetwork* roads);
    // When the last find() chose `stop` by road, the plan it measured that by: the way from
    // the bus as it stood then, along `roads`, to the stop's standing place. Given once, and
    // only until the next find(): the driver, planning the same that frame, takes it instead.
    std::optional<RoutePlan> takePlan(const engine::Object* stop);

private:
    std::optional<RoutePlan> m_plan;           // to m_chosen, made by this frame's find()
    engine::Ref<game::PlayerAI> m_arrow;       // the guide arrow, once found
    engine::Ref<engine::Object> m_searchedFor; // the bus the search was made for
    engine::Ref<engine::Object> m_chosen;      // the stop on the way to
};

} // namespace app::autopilot
