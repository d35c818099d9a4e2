/*
 * Keeps one physics world per scene and runs them together: a fixed step simulates each world that
 * has something in it, then delivers the reports. Worlds are made on first request and dropped
 * when their scene unloads, after a last sync has let departing objects move on. The static
 * Physics calls find the current system, bring each world up to date and merge the answers, so a
 * ray sees all scenes at once. Without a system they find nothing.
 */
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>

#include <algorithm>
#include <chrono>

namespace engine {

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::sceneCreated(Scene& scene) {
    worldOf(scene);
}

void PhysicsSystem::sceneUnloading(Scene& scene) {
    auto it = std::find_if(m_worlds.begin(), m_worlds.end(),
                           [&](auto& w) { return w->scene() == &scene; });
    if (it == m_worlds.end()) return;
    // Objects kept across the load have moved to the persistent scene; they go to its world
    // before this one goes.
    (*it)->sync();
    // The sync may have created a world for another scene, and growing the vector invalidates the
    // iterator, so it is looked up again.
    it = std::find_if(m_worlds.begin(), m_worlds.end(),
                      [&](auto& w) { return w->scene() == &scene; });
    m_worlds.erase(it);
}

// Creates the world if the scene has none. The vector holds owning pointers, so a returned world
// stays put as others are added, until its scene unloads.
PhysicsWorld* PhysicsSystem::worldOf(Scene& scene) {
    for (auto& w : m_worlds)
        if (w->scene() == &scene) return w.get();
    m_worlds.push_back(std::make_unique<PhysicsWorld>(*this, scene));
    return m_worlds.back().get();
}

void PhysicsSystem::setGravity(const Vec3& g) {
    m_gravity = g;
    for (auto& w : m_worlds)
        w->setGravity(g);
}

void PhysicsSystem::drawnCorrections(std::vector<std::pair<const Transform*, Mat4>>& out) const {
    for (const auto& w : m_worlds)
        w->drawnCorrections(out);
}

void PhysicsSystem::fixedStep(float dt) {
    ++m_stats.steps;
    // Reports may load scenes or add objects; step every world first, then report.
    std::vector<PhysicsWorld*>& worlds = m_stepping;
    // The list is a member, so its storage is reused from step to step.
    worlds.clear();
    for (auto& w : m_worlds)
        if (!w->empty()) worlds.push_back(w.get());
    for (PhysicsWorld* w : worlds)
        w->step(dt, m_timing, m_stats);
    std::chrono::steady_clock::time_point t0;
    if (m_timing) t0 = std::chrono::steady_clock::now();
    for (PhysicsWorld* w : worlds) {
        // A report handler may have unloaded a world.
        bool alive = false;
        // Only addresses are compared, because `w` may already be destroyed and must not be
        // dereferenced before this check.
        for (auto& x : m_worlds)
            alive = alive || x.get() == w;
        if (alive) w->deliverReports();
    }
    if (m_timing)
        m_stats.reportSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// --- Physics ----------------------------------------------------------------------------------

namespace {
// Keeps the ray's end finite when the caller passes an infinite distance.
constexpr float kLongestRay = 1e5f;
}

bool Physics::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, QueryTriggers triggers) {
    PhysicsSystem* sys = PhysicsSystem::current();
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!sys || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, kLongestRay);
    // A zero direction cannot be normalized, so it falls back to +Z.
    const Vec3 dir = glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : Vec3(0, 0, 1);
    const btVector3 from = detail::bt(ray.origin), to = detail::bt(ray.origin + dir * length);
    PhysicsWorld::RayHit best;
    bool found = false;
    for (auto& w : sys->worlds()) {
        if (w->empty()) continue;
        // Takes in what has moved since the last step, so the ray meets objects where they are
        // now.
        w->sync();
        PhysicsWorld::RayHit h;
        // Fractions from different worlds compare directly because each traces the same `from` and
        // `to`; on a tie the earlier world's hit stays.
        if (w->rayClosest(from, to, triggers == QueryTriggers::Ignore, nullptr, h) &&
            (!found || h.fraction < best.fraction)) {
            best = h;
            found = true;
        }
    }
    // The clamped length goes in, not maxDistance, since the fractions refer to it.
    if (found) hit = PhysicsWorld::toRaycastHit(best, length);
    return found;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    PhysicsSystem* sys = PhysicsSystem::current();
    if (!sys || !(maxDistance > 0)) return out;
    const float length = std::min(maxDistance, kLongestRay);
    const Vec3 dir = glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : Vec3(0, 0, 1);
    const btVector3 from = detail::bt(ray.origin), to = detail::bt(ray.origin + dir * length);
    std::vector<PhysicsWorld::RayHit> hits;
    for (auto& w : sys->worlds()) {
        if (w->empty()) continue;
        w->sync();
        w->rayAll(from, to, triggers == QueryTriggers::Ignore, hits);
    }
    // Each world appended its own run of hits; sorting by fraction puts them all in order from
    // nearest to farthest.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& h : hits)
        out.push_back(PhysicsWorld::toRaycastHit(h, length));
    return out;
}

Vec3 Physics::gravity() {
    PhysicsSystem* sys = PhysicsSystem::current();
    return sys ? sys->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(const Vec3& g) {
    // With no system running the value is dropped, and gravity() goes on answering its default.
    if (PhysicsSystem* sys = PhysicsSystem::current()) sys->setGravity(g);
}

} // namespace engine
