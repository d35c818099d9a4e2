/*
 * Holds on to one stop until it goes inactive, so routes are planned only when a new choice is
 * due. find() first drops the old plan, then returns the held stop or picks one by road, by the
 * arrow or by straight distance. A pick by road leaves its plan behind for takePlan() to hand out
 * once.
 */
#include <app/autopilot/NextStop.h>
#include <app/autopilot/RoutePlan.h>
#include <app/autopilot/StandingPlace.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>

#include <limits>
#include <vector>

namespace app::autopilot {

using engine::Object;

namespace {

std::vector<Object*> levelStops() {
    const int level = engine::Prefs::getInt(game::keys::kCurrentLevel, 1);
    const std::string_view tag = game::tags::pickPointTag(level);
    if (tag.empty()) return {};
    return engine::findGameObjectsWithTag(tag);
}

// The nearest by the way there along the roads, with that way; null when the network leads to
// none of them.
Object* nearestByRoad(const Object& bus, const traffic::RoadNetwork& roads,
                      std::optional<RoutePlan>& bestPlan) {
    Object* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    const engine::Vec3 at = bus.transform().position();
    for (Object* stop : levelStops()) {
        if (!stop->activeInHierarchy()) continue;
        RoutePlan plan = planRoute(&roads, at, bus.transform().forward(), standingPlace(*stop));
        // A plan off the network never competes, however short. With stopAt 300 for one stop and
        // 90 for the next, the second wins; on a tie the earlier one stays.
        if (plan.onNetwork && plan.stopAt < bestLength) {
            best = stop;
            bestLength = plan.stopAt;
            bestPlan = std::move(plan);
        }
    }
    if (!best) bestPlan.reset();
    return best;
}

Object* nearestStop(const Object& bus) {
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vec3 at = bus.transform().position();
    for (Object* stop : levelStops()) {
        const float d = glm::length(stop->transform().position() - at);
        if (d < bestDistance) {
            best = stop;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

Object* NextStop::find(Object& bus, const traffic::RoadNetwork* roads) {
    m_plan.reset(); // the bus has moved on since
    // A new bus is a new level run (or a respawn): look for its arrow again.
    if (m_searchedFor.get() != &bus) {
        m_arrow = engine::findObjectOfType<game::PlayerAI>();
        // Noted even when no arrow was found, so the search is not repeated on every call for the
        // same bus.
        m_searchedFor = &bus;
    }
    if (m_chosen && m_chosen->activeInHierarchy()) return m_chosen.get();
    Object* target = roads ? nearestByRoad(bus, *roads, m_plan) : nullptr;
    // An arrow without a target gives null here; straight distance is tried only when there is no
    // arrow.
    if (!target) target = m_arrow ? m_arrow->targetobj.get() : nearestStop(bus);
    m_chosen = target && target->activeInHierarchy() ? target : nullptr;
    return m_chosen.get();
}

std::optional<RoutePlan> NextStop::takePlan(const Object* stop) {
    std::optional<RoutePlan> plan;
    if (stop && stop == m_chosen.get()) plan.swap(m_plan);
    // Asking for a different stop returns nothing and still uses up the plan.
    m_plan.reset();
    return plan;
}

} // namespace app::autopilot
