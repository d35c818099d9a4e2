/*
 * Ages and moves the live particles, drops the expired ones, then emits new ones at the object's
 * position.
 */
#include <engine/render/ParticleEmitter.h>

namespace engine {

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    for (auto& p : m_particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });

    m_due += rate * dt;
    std::uniform_real_distribution<float> side(-spread, spread);
    const Transform& t = transform();
    while (m_due >= 1) {
        m_due -= 1;
        // Still uses up the due particle, so a full emitter builds no backlog to burst out later.
        if (static_cast<int>(m_particles.size()) >= maxParticles) continue;
        Vec3 dir =
            glm::normalize(t.up() + t.right() * side(m_random) + t.forward() * side(m_random));
        m_particles.push_back({t.position(), dir * speed, 0, lifetime});
    }
}

} // namespace engine
