#pragma once
// A simple particle emitter: particles start at the object, fly along its up axis with some
// spread, and fade out. Its renderer (a Renderer on the same object) draws them as billboards;
// switching that renderer off hides them.

#include <engine/render/MeshRenderer.h>

#include <random>
#include <vector>

namespace engine {

class ParticleRenderer : public Renderer {};

class ParticleEmitter : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
    };

    float rate = 10; // particles per second of game time
    float lifetime = 1.5f;
    float speed = 1;
    float spread = 0.3f; // sideways share of the velocity
    float size = 0.3f;
    Vec4 color{1, 1, 1, 1};
    int maxParticles = 100;

    // The renderer that draws this emitter's particles (on the same object).
    ParticleRenderer* renderer() const { return gameObject().getComponent<ParticleRenderer>(); }
    // The living particles, oldest first, as they are since the last update (look again after
    // the next one).
    const std::vector<Particle>& particles() const {
        if (!m_shown) show();
        return m_view;
    }

    void update() override;
    void reflect(FieldVisitor& v) override {
        v("rate", rate);
        v("lifetime", lifetime);
        v("speed", speed);
        v("size", size);
        v("color", color);
    }

private:
    // Brings every particle's position up to date with the steps it has not flown yet.
    void fly() const;
    // Fills in what particles() shows.
    void show() const;

    // The particles, one entry each in every list, oldest first. A particle's flight is only
    // worked out when someone looks at the particles: most are never looked at (a plume whose
    // renderer is off), and many are spent before anyone looks. Each position is where the
    // particle was m_steps.size() - m_pendingFrom steps ago; it has still to fly the steps of
    // m_steps from its m_pendingFrom on, one by one, as it would have step by step.
    static constexpr size_t kMaxPendingSteps = 1024;
    std::vector<float> m_age, m_life;
    std::vector<Vec3> m_velocity;
    mutable std::vector<Vec3> m_position;
    mutable std::vector<unsigned> m_pendingFrom;
    mutable std::vector<float> m_steps;
    mutable std::vector<Particle> m_view;
    mutable bool m_shown = true;
    float m_due = 0;
    std::minstd_rand m_random{7};
};

} // namespace engine
