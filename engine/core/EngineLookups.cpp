// Finding objects by name and tag, and keeping the lookups up to date as objects are named,
// tagged and removed.

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>

namespace engine {

using detail::eraseValue;

namespace {
// Keeps v sorted by id, which it must already be: 5 goes between 3 and 7.
template <class V>
void insertByObjectId(V& v, Object* o) {
    auto it = std::upper_bound(v.begin(), v.end(), o,
                               [](Object* a, Object* b) { return a->id() < b->id(); });
    v.insert(it, o);
}
} // namespace

// Appending keeps the lists in id order only if a newly registered object has a higher id than
// those before it.
void Engine::registered(Object& o) {
    ++m_lookupsVersion;
    m_byName[o.m_name].push_back(&o);
    m_byTag[o.m_tag].push_back(&o);
}

// Finds the lists by the object's current name and tag, so these must still be the ones it is
// filed under. Emptied keys are erased.
void Engine::unregistered(Object& o) {
    ++m_lookupsVersion;
    if (auto it = m_byName.find(o.m_name); it != m_byName.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byName.erase(it);
    }
    if (auto it = m_byTag.find(o.m_tag); it != m_byTag.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byTag.erase(it);
    }
}

// o already carries the new name; before is needed to find the old list.
void Engine::renamed(Object& o, const std::string& before) {
    ++m_lookupsVersion;
    if (auto it = m_byName.find(before); it != m_byName.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byName.erase(it);
    }
    // Inserted by id, so which object find returns doesn't depend on when it was renamed.
    insertByObjectId(m_byName[o.m_name], &o);
}

void Engine::retagged(Object& o, const std::string& before) {
    ++m_lookupsVersion;
    if (auto it = m_byTag.find(before); it != m_byTag.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byTag.erase(it);
    }
    insertByObjectId(m_byTag[o.m_tag], &o);
}
// Drops all removed objects in one pass. It reads m_removed through the pointers, so unloadScene
// must keep the objects allocated until this returns.
void Engine::sweepRemovedFromLookups() {
    if (!m_removedInLookups) return;
    for (auto* registry : {&m_byName, &m_byTag})
        for (auto it = registry->begin(); it != registry->end();) {
            std::erase_if(it->second, [](Object* o) { return o->m_removed; });
            it = it->second.empty() ? registry->erase(it) : std::next(it);
        }
    m_removedInLookups = false;
}
// Returns the active object with the lowest id. Removed ones are skipped because they stay listed
// until the sweep while their scene unloads.
Object* Engine::find(std::string_view name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) return o;
    return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) return o;
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return out;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) out.push_back(o);
    return out;
}

// Unlike find, this doesn't filter out inactive objects. The reference points into the map and
// dies when the last object of that name leaves.
const std::vector<Object*>& Engine::objectsNamed(std::string_view name) const {
    static const std::vector<Object*> none;
    auto it = m_byName.find(name);
    return it == m_byName.end() ? none : it->second;
}

std::vector<Object*> Engine::allObjects() const {
    std::vector<Object*> out;
    for (Scene* s : loadedScenes())
        for (auto& o : s->m_objects)
            out.push_back(o.get());
    // Each scene's objects come as one block, so sorting by id is what merges them into a single
    // order.
    std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->id() < b->id(); });
    return out;
}

} // namespace engine
