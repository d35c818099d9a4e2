#include <engine/render/ParticleEmitter.h>

namespace engine {

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    // One pass ages and moves the particles and closes the gaps the spent ones leave, keeping
    // the others in the order they were emitted.
    size_t kept = 0;
    for (size_t i = 0, n = m_particles.size(); i < n; ++i) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.position += p.velocity * dt;
        if (kept != i) m_particles[kept] = p;
        ++kept;
    }
    m_particles.resize(kept);

    m_due += rate * dt;
    if (m_due < 1) return;
    std::uniform_real_distribution<float> side(-spread, spread);
    const Transform& t = transform();
    while (m_due >= 1) {
        m_due -= 1;
        if (static_cast<int>(m_particles.size()) >= maxParticles) continue;
        Vec3 dir =
            glm::normalize(t.up() + t.right() * side(m_random) + t.forward() * side(m_random));
        m_particles.push_back({t.position(), dir * speed, 0, lifetime});
    }
}

} // namespace engine
