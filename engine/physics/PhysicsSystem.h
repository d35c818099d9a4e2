#pragma once
// Joins physics to the frame loop: one world per loaded scene (the persistent scene has its
// own), one physics step per fixed step, and the contact reports after it.
//
// Reports, after every physics step, to all components of both objects involved (a collider's
// object and, for a part of a body, the body's object too), triggers first:
//   onTriggerEnter  in the step a collider starts to overlap a trigger;
//   onTriggerStay   in every later step it still overlaps, once per pair of colliders, so an
//                   object with two colliders inside hears two stays per step;
//   onTriggerExit   in the step after it stopped overlapping;
//   onCollisionEnter in the step two solid colliders start touching (at least one on a moving
//                   body), with the contact points and how fast they met.
// Trigger reports need a rigid body or a character controller on one side. A collider leaving
// the world (disabled, its object deactivated or removed) ends its pairs silently; one marked
// by destroy() reports on until the end of the frame removes it. Handlers may change anything.

#include <engine/core/System.h>
#include <engine/math/Math.h>
#include <engine/physics/Physics.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;
class Scene;
class Transform;

class PhysicsSystem final : public System {
public:
    // Where the time of the physics steps went, summed since the last reset. The times are
    // only taken while timing is on (benchmarks and profiling turn it on); the clock is not
    // read otherwise.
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

    // Every world's drawnCorrections.
    void drawnCorrections(std::vector<std::pair<const Transform*, Mat4>>& out) const;

    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }
    bool timing() const { return m_timing; }
    void setTiming(bool on) { m_timing = on; }

    // The running engine's physics, or null when it has none.
    static PhysicsSystem* current();

private:
    std::vector<std::unique_ptr<PhysicsWorld>> m_worlds;
    Vec3 m_gravity{0, -9.81f, 0};
    std::vector<PhysicsWorld*> m_stepping; // this step's worlds, kept to save allocating
    Stats m_stats;
    bool m_timing = false;
};

} // namespace engine
