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
    // Unless the stops were looked for again, last frame's times are theirs in the same order.
    bool sameStops = m_stopsKnown && m_stoodLeft.size() == m_stops.size();
    if (!m_stopsKnown || engine.lookupsVersion() != m_stopsVersion) {
        m_stops = engine.findObjectsOfType<game::PickPoint>();
        m_stopsVersion = engine.lookupsVersion();
        m_stopsKnown = true;
        sameStops = false;
    }
    m_stoodLeftNow.clear();
    for (size_t i = 0; i < m_stops.size(); ++i) {
        game::PickPoint* stop = m_stops[i];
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
    if (!m_passengersKnown || engine.lookupsVersion() != m_passengersVersion) {
        m_passengers = engine.findObjectsOfType<game::MOveCivi>();
        m_passengersVersion = engine.lookupsVersion();
        m_passengersKnown = true;
    }
    for (game::MOveCivi* passenger : m_passengers)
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
