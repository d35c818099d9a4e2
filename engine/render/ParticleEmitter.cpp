#include <engine/render/ParticleEmitter.h>

namespace engine {

void ParticleEmitter::fly() const {
    for (size_t i = 0; i < m_position.size(); ++i) {
        for (size_t s = m_pendingFrom[i]; s < m_steps.size(); ++s)
            m_position[i] += m_velocity[i] * m_steps[s];
        m_pendingFrom[i] = 0;
    }
    m_steps.clear();
}

void ParticleEmitter::show() const {
    fly();
    m_view.resize(m_age.size());
    for (size_t i = 0; i < m_age.size(); ++i)
        m_view[i] = {m_position[i], m_velocity[i], m_age[i], m_life[i]};
    m_shown = true;
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    m_shown = false;
    bool spent = false;
    for (size_t i = 0; i < m_age.size(); ++i) {
        m_age[i] += dt;
        spent |= m_age[i] >= m_life[i];
    }
    if (spent) {
        // The others keep the order they were emitted in.
        size_t kept = 0;
        for (size_t i = 0; i < m_age.size(); ++i) {
            if (m_age[i] >= m_life[i]) continue;
            m_age[kept] = m_age[i];
            m_life[kept] = m_life[i];
            m_velocity[kept] = m_velocity[i];
            m_position[kept] = m_position[i];
            m_pendingFrom[kept] = m_pendingFrom[i];
            ++kept;
        }
        m_age.resize(kept);
        m_life.resize(kept);
        m_velocity.resize(kept);
        m_position.resize(kept);
        m_pendingFrom.resize(kept);
    }
    // The survivors owe this step's flight.
    if (m_age.empty())
        m_steps.clear();
    else
        m_steps.push_back(dt);

    m_due += rate * dt;
    if (m_due >= 1) {
        std::uniform_real_distribution<float> side(-spread, spread);
        const Transform& t = transform();
        while (m_due >= 1) {
            m_due -= 1;
            if (static_cast<int>(m_age.size()) >= maxParticles) continue;
            Vec3 dir =
                glm::normalize(t.up() + t.right() * side(m_random) + t.forward() * side(m_random));
            m_position.push_back(t.position());
            m_velocity.push_back(dir * speed);
            m_age.push_back(0);
            m_life.push_back(lifetime);
            m_pendingFrom.push_back(static_cast<unsigned>(m_steps.size()));
        }
    }
    if (m_steps.size() >= kMaxPendingSteps) fly();
}

} // namespace engine
