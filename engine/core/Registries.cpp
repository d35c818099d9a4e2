// The per-type registries of live components (Engine::active): a component joins those of its
// class when it is enabled on an active object and leaves when that ends or it is removed. Which
// registries a class belongs to is asked once per class, so the frame never casts.

#include <engine/core/Engine.h>

#include <algorithm>

namespace engine {

namespace {

// Creation order of the objects, then order on the object.
bool comesBefore(const Component* a, const Component* b) {
    const Object& oa = a->gameObject();
    const Object& ob = b->gameObject();
    if (oa.id() != ob.id()) return oa.id() < ob.id();
    for (const auto& c : oa.components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

} // namespace

bool Engine::bucketInRegistry(TypeBucket& bucket, const Component& sample, int id) {
    const auto at = static_cast<size_t>(id);
    if (bucket.inRegistry.size() <= at) bucket.inRegistry.resize(at + 1, -1);
    if (bucket.inRegistry[at] < 0) bucket.inRegistry[at] = m_registries[at].matches(sample) ? 1 : 0;
    return bucket.inRegistry[at] == 1;
}

void Engine::openRegistry(int id, bool (*matches)(const Component&)) {
    const auto at = static_cast<size_t>(id);
    if (m_registries.size() <= at) m_registries.resize(at + 1);
    Registry& r = m_registries[at];
    r.matches = matches;
    r.members.clear();
    for (TypeBucket& b : m_types)
        for (Component* c : b.components)
            if (c && c->m_inRegistries && bucketInRegistry(b, *c, id)) r.members.push_back(c);
    std::stable_sort(r.members.begin(), r.members.end(), comesBefore);
}

void Engine::updateRegistries(Component& c) {
    const bool live = c.m_typeSlot >= 0 && c.gameObject().activeInHierarchy() && c.isEnabled();
    if (live == c.m_inRegistries) return;
    if (!live) {
        leaveRegistries(c);
        return;
    }
    c.m_inRegistries = true;
    TypeBucket& bucket = m_types[static_cast<size_t>(c.m_typeBucket)];
    for (size_t id = 0; id < m_registries.size(); ++id) {
        if (!m_registries[id].matches || !bucketInRegistry(bucket, c, static_cast<int>(id)))
            continue;
        auto& m = m_registries[id].members;
        // Nearly always the newest object: an append.
        if (m.empty() || comesBefore(m.back(), &c))
            m.push_back(&c);
        else
            m.insert(std::upper_bound(m.begin(), m.end(), &c, comesBefore), &c);
    }
}

void Engine::leaveRegistries(Component& c) {
    if (!c.m_inRegistries) return;
    c.m_inRegistries = false;
    TypeBucket& bucket = m_types[static_cast<size_t>(c.m_typeBucket)];
    for (size_t id = 0; id < m_registries.size() && id < bucket.inRegistry.size(); ++id)
        if (bucket.inRegistry[id] == 1) std::erase(m_registries[id].members, &c);
}

} // namespace engine
