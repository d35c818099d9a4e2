#pragma once
// Where the bus is to go next: the stop the guide arrow points at as the bus sets off, as the
// player sees it. Without an arrow in the level, the nearest open stop of the level being
// played. The arrow swings to whichever stop is nearest as the bus goes; the driver keeps to
// the one it chose until that one is done, so a stop off the main road is not left for last.

#include <engine/core/Core.h>
#include <game/bus/PlayerAI.h>

namespace app::autopilot {

class NextStop {
public:
    // The stop, or null when none is left (or the level has none).
    engine::Object* find(engine::Object& bus);

private:
    engine::Ref<game::PlayerAI> m_arrow;       // the guide arrow, once found
    engine::Ref<engine::Object> m_searchedFor; // the bus the search was made for
    engine::Ref<engine::Object> m_chosen;      // the stop on the way to
};

} // namespace app::autopilot
