#include <app/autopilot/NextStop.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>

#include <limits>

namespace app::autopilot {

using engine::Object;

namespace {

Object* nearestStop(const Object& bus) {
    const int level = engine::Prefs::getInt(game::keys::kCurrentLevel, 1);
    const std::string_view tag = game::tags::pickPointTag(level);
    if (tag.empty()) return nullptr;
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vec3 at = bus.transform().position();
    for (Object* stop : engine::findGameObjectsWithTag(tag)) {
        const float d = glm::length(stop->transform().position() - at);
        if (d < bestDistance) {
            best = stop;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

Object* NextStop::find(Object& bus) {
    // A new bus is a new level run (or a respawn): look for its arrow again.
    if (m_searchedFor.get() != &bus) {
        m_arrow = engine::findObjectOfType<game::PlayerAI>();
        m_searchedFor = &bus;
    }
    if (m_chosen && m_chosen->activeInHierarchy()) return m_chosen.get();
    Object* target = m_arrow ? m_arrow->targetobj.get() : nearestStop(bus);
    m_chosen = target && target->activeInHierarchy() ? target : nullptr;
    return m_chosen.get();
}

} // namespace app::autopilot
