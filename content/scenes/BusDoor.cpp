#include <content/assets/BusDoorModel.h>
#include <content/scenes/BusDoor.h>
#include <game/bus/MOveCivi.h>
#include <game/bus/PickPoint.h>
#include <game/data/PrefKeys.h>
#include <game/data/StoredValues.h>

namespace content {

void BusDoor::update() {
    const bool wanted = standingAtAStop() || (m_open && passengersOnTheWay());
    if (wanted != m_open) swing(wanted);
}

bool BusDoor::standingAtAStop() {
    // The stops as findObjectsOfType gives them (disabled ones too: their time runs down all the
    // same), looked for again only when objects or components came, went or changed activity.
    const engine::Engine& engine = gameObject().scene().engine();
    const auto& stops =
        m_stops.get(engine, [&] { return engine.findObjectsOfType<game::PickPoint>(); });
    // Unless the stops were looked for again, last frame's times are theirs in the same order.
    const bool sameStops = !m_stops.lookedAgain() && m_stoodLeft.size() == stops.size();
    m_stoodLeftNow.clear();
    for (size_t i = 0; i < stops.size(); ++i) {
        game::PickPoint* stop = stops[i];
        m_stoodLeftNow.emplace_back(stop, stop->totaltime);
        if (sameStops) {
            if (stop->totaltime < m_stoodLeft[i].second) m_lastStanding = engine::Time::time();
            continue;
        }
        for (const auto& [was, left] : m_stoodLeft)
            if (was == stop && stop->totaltime < left) m_lastStanding = engine::Time::time();
    }
    std::swap(m_stoodLeft, m_stoodLeftNow);
    return m_lastStanding >= 0 && engine::Time::time() - m_lastStanding <= kStandingHold;
}

bool BusDoor::passengersOnTheWay() {
    const engine::Engine& engine = gameObject().scene().engine();
    const auto& passengers =
        m_passengers.get(engine, [&] { return engine.findObjectsOfType<game::MOveCivi>(); });
    for (game::MOveCivi* passenger : passengers)
        if (passenger->go == 1) return true;
    return false;
}

void BusDoor::swing(bool open) {
    m_open = open;
    if (door) door->play(open ? assets::door_clips::kOpen : assets::door_clips::kClose);
    namespace keys = game::keys;
    namespace values = game::values;
    if (sound && engine::Prefs::getInt(keys::kSound, values::kOn) == values::kOn) sound->play();
}

} // namespace content
