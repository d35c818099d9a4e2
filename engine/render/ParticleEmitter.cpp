#include <engine/render/ParticleEmitter.h>

namespace engine {

void ParticleEmitter::settle() const {
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        for (size_t s = m_pendingFrom[i]; s < m_steps.size(); ++s)
            p.position += p.velocity * m_steps[s];
        m_pendingFrom[i] = 0;
    }
    m_steps.clear();
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    // Ages the particles and closes the gaps the spent ones leave, keeping the others in the
    // order they were emitted; the survivors owe this step's flight.
    size_t kept = 0;
    for (size_t i = 0, n = m_particles.size(); i < n; ++i) {
        m_particles[i].age += dt;
        if (m_particles[i].age >= m_particles[i].life) continue;
        if (kept != i) {
            m_particles[kept] = m_particles[i];
            m_pendingFrom[kept] = m_pendingFrom[i];
        }
        ++kept;
    }
    m_particles.resize(kept);
    m_pendingFrom.resize(kept);
    if (kept == 0)
        m_steps.clear();
    else
        m_steps.push_back(dt);

    m_due += rate * dt;
    if (m_due >= 1) {
        std::uniform_real_distribution<float> side(-spread, spread);
        const Transform& t = transform();
        while (m_due >= 1) {
            m_due -= 1;
            if (static_cast<int>(m_particles.size()) >= maxParticles) continue;
            Vec3 dir =
                glm::normalize(t.up() + t.right() * side(m_random) + t.forward() * side(m_random));
            m_particles.push_back({t.position(), dir * speed, 0, lifetime});
            m_pendingFrom.push_back(static_cast<unsigned>(m_steps.size()));
        }
    }
    if (m_steps.size() >= kMaxPendingSteps) settle();
}

} // namespace engine
