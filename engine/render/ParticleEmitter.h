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
    const std::vector<Particle>& particles() const { return m_particles; }

    void update() override;
    void reflect(FieldVisitor& v) override {
        v("rate", rate);
        v("lifetime", lifetime);
        v("speed", speed);
        v("size", size);
        v("color", color);
    }

private:
    std::vector<Particle> m_particles;
    float m_due = 0;
    std::minstd_rand m_random{7};
};

} // namespace engine
