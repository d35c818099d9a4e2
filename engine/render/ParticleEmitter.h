#pragma once
// A simple particle emitter: particles start at the object, fly along its up axis with some
// spread, and fade out. Its renderer (a Renderer on the same object) draws them as billboards;
// switching that renderer off hides them.

#include <engine/render/MeshRenderer.h>

#include <cstdint>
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
    float ageOf(size_t i) const;
    void takeEvenFrames(float dt);
    unsigned framesToSpend(float life);
    void leaveEven(std::uint64_t frame);
    // Drops the spent particles: those whose frame to go has come, or whose age reached their
    // life.
    void drop(bool even);
    // The particles due this frame; apart, since most frames have none.
    [[gnu::noinline]] void emit(float dt);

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

    // Ages. A plume's frames mostly all last the same, and then a particle's age after n frames
    // is the same sum of that frame's length as any other's: the list m_sums of those sums
    // stands for every particle's age, each one keeps the frame it came in (m_born) and the
    // frame it goes (m_spentAt), and a frame need not touch them. While m_even, m_age is not
    // kept; a frame of another length gives every particle its age in m_age again, and that
    // plume ages particle by particle until it has none left.
    static constexpr size_t kMaxEvenFrames = 4096;
    static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};
    std::uint64_t m_frame = 0; // updates so far
    bool m_even = false;
    float m_evenDt = 0;
    std::vector<float> m_sums; // m_sums[n]: the age after n frames of m_evenDt
    std::vector<std::uint64_t> m_born, m_spentAt;
    std::uint64_t m_nextSpent = kNoFrame; // the earliest of m_spentAt
    // The frames a particle of life m_spentLife lives, as last worked out.
    bool m_spentKnown = false;
    float m_spentLife = 0;
    unsigned m_spentFrames = 0;
    float m_due = 0;
    std::minstd_rand m_random{7};
};

} // namespace engine
