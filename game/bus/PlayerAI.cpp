#include <game/bus/PlayerAI.h>
#include <game/data/PrefKeys.h>
#include <game/data/Tags.h>

namespace game {

using engine::Prefs;

namespace {

// The first lookup takes a missing current level for level 1; every later one finds no tag for
// it and keeps the list of the first.
constexpr int kFirstLookupDefault = 1;
constexpr int kLaterLookupDefault = 0;

} // namespace

void PlayerAI::start() {
    findPickPoints(kFirstLookupDefault);
}

void PlayerAI::update() {
    findPickPoints(kLaterLookupDefault);
    currentPoint = nearestPickPoint();
    if (currentPoint) targetobj = currentPoint.get();
    Arrow = &gameObject();
    // A completed stop is gone: the arrow keeps the orientation it has.
    if (!targetobj) return;
    Arrow->transform().lookAt(targetobj->transform().position(), engine::math::kUp);
}

void PlayerAI::findPickPoints(int defaultLevel) {
    const std::string_view tag =
        tags::pickPointTag(Prefs::getInt(keys::kCurrentLevel, defaultLevel));
    if (tag.empty()) return;
    if (tag != m_taggedWith) m_tagged = {};
    m_taggedWith = tag;
    const engine::Engine& engine = engine::Engine::current();
    const auto& found = m_tagged.get(engine, [&] { return engine.findAllWithTag(tag); });
    // The list is rebuilt only when it holds other stops than those found (a level's stops come
    // and go; the list is also open to the level's scripts).
    bool same = currentPickpoints.size() == found.size();
    for (size_t i = 0; same && i < found.size(); ++i)
        same = currentPickpoints[i].get() == found[i];
    if (same) return;
    currentPickpoints.clear();
    for (engine::Object* o : found)
        currentPickpoints.emplace_back(o);
}

engine::Object* PlayerAI::nearestPickPoint() const {
    const engine::Vec3 from = transform().position();
    engine::Object* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : currentPickpoints) {
        // A list kept from an earlier frame can hold stops completed since.
        engine::Object* o = ref.get();
        if (!o) continue;
        const engine::Vec3 d = o->transform().position() - from;
        const float distance = glm::dot(d, d);
        // Of two at the same distance the earlier in the list stays.
        if (!best || distance < bestDistance) {
            best = o;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace game
