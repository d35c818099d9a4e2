#include <app/autopilot/NextStop.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>

#include <limits>

namespace app::autopilot {

using engine::Object;

namespace {

// The arrow's component and its field for what it points at, read through the engine's
// reflection as the runner reads any field.
constexpr std::string_view kArrowComponent = "PlayerAI";
constexpr std::string_view kArrowTarget = "targetobj";

engine::Component* findArrow() {
    for (engine::Behaviour* c : engine::findObjectsOfType<engine::Behaviour>())
        if (c->typeName() == kArrowComponent) return c;
    return nullptr;
}

Object* arrowTarget(engine::Component& arrow) {
    auto f = engine::findField(arrow, kArrowTarget);
    if (!f.found || f.field.kind != engine::FieldRef::Kind::Ref) return nullptr;
    Object* target = static_cast<engine::RefBase*>(f.field.ptr)->object();
    return target && target->activeInHierarchy() ? target : nullptr;
}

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

Object* NextStop::find(const Object& bus) {
    // A new bus is a new level run (or a respawn): look for its arrow again.
    if (!m_looked || m_searchedFor.get() != &bus) {
        m_arrow = findArrow();
        m_searchedFor = const_cast<Object*>(&bus);
        m_looked = true;
    }
    if (m_arrow) return arrowTarget(*m_arrow);
    return nearestStop(bus);
}

} // namespace app::autopilot
