#pragma once
// Joins physics to the frame loop: one world per loaded scene (the persistent scene has its
// own), one physics step per fixed step, and the contact reports after it.

#include <engine/core/System.h>
#include <engine/math/Math.h>
#include <engine/physics/Physics.h>

#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;
class Scene;

class PhysicsSystem final : public System {
public:
    // Where the time of the physics steps went, summed since the last reset.
    struct Stats {
        long long steps = 0;
        double bulletSeconds = 0; // Bullet's own stepping
        double wheelSeconds = 0;  // our wheel colliders: ground probes, suspension, tyres
        double otherSeconds = 0;  // syncing transforms, writing poses back, gathering contacts
        double reportSeconds = 0; // delivering the reports to components
    };

    PhysicsSystem();
    ~PhysicsSystem() override;

    void sceneCreated(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void fixedStep(float dt) override;

    // The world of a scene (created on demand); null for a scene being unloaded.
    PhysicsWorld* worldOf(Scene& scene);
    const std::vector<std::unique_ptr<PhysicsWorld>>& worlds() const { return m_worlds; }

    Vec3 gravity() const { return m_gravity; }
    void setGravity(const Vec3& g);

    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

    // The running engine's physics, or null when it has none.
    static PhysicsSystem* current();

private:
    std::vector<std::unique_ptr<PhysicsWorld>> m_worlds;
    Vec3 m_gravity{0, -9.81f, 0};
    Stats m_stats;
};

} // namespace engine
