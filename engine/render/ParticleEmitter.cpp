#include <engine/render/ParticleEmitter.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void ParticleEmitter::fly() const {
    for (size_t i = 0; i < m_position.size(); ++i) {
        for (size_t s = m_pendingFrom[i]; s < m_steps.size(); ++s)
            m_position[i] += m_velocity[i] * m_steps[s];
        m_pendingFrom[i] = 0;
    }
    m_steps.clear();
}

float ParticleEmitter::ageOf(size_t i) const {
    return m_even ? m_sums[static_cast<size_t>(m_frame - m_born[i])] : m_age[i];
}

void ParticleEmitter::show() const {
    fly();
    m_view.resize(m_age.size());
    for (size_t i = 0; i < m_age.size(); ++i)
        m_view[i] = {m_position[i], m_velocity[i], ageOf(i), m_life[i]};
    m_shown = true;
}

void ParticleEmitter::takeEvenFrames(float dt) {
    m_even = true;
    m_nextSpent = kNoFrame;
    if (sameBits(dt, m_evenDt) && !m_sums.empty()) return;
    m_evenDt = dt;
    m_sums.assign(1, 0.0f);
    m_spentKnown = false;
}

unsigned ParticleEmitter::framesToSpend(float life) {
    if (m_spentKnown && sameBits(life, m_spentLife)) return m_spentFrames;
    // Its age after n frames is m_sums[n]; it goes on the first frame that takes it to its
    // life. None (0) when that is too far off to list.
    size_t n = 1;
    while (true) {
        if (n == m_sums.size()) {
            if (n > kMaxEvenFrames) break;
            m_sums.push_back(m_sums.back() + m_evenDt);
        }
        if (m_sums[n] >= life) break;
        ++n;
    }
    m_spentKnown = true;
    m_spentLife = life;
    m_spentFrames = n > kMaxEvenFrames ? 0 : static_cast<unsigned>(n);
    return m_spentFrames;
}

void ParticleEmitter::leaveEven(std::uint64_t frame) {
    // Ages as of `frame`, which every particle had lived up to evenly.
    for (size_t i = 0; i < m_age.size(); ++i)
        m_age[i] = m_sums[static_cast<size_t>(frame - m_born[i])];
    m_even = false;
}

void ParticleEmitter::drop(bool even) {
    // The others keep the order they were emitted in.
    size_t kept = 0;
    m_nextSpent = kNoFrame;
    for (size_t i = 0; i < m_age.size(); ++i) {
        if (even ? m_spentAt[i] <= m_frame : m_age[i] >= m_life[i]) continue;
        m_age[kept] = m_age[i];
        m_life[kept] = m_life[i];
        m_velocity[kept] = m_velocity[i];
        m_position[kept] = m_position[i];
        m_pendingFrom[kept] = m_pendingFrom[i];
        m_born[kept] = m_born[i];
        m_spentAt[kept] = m_spentAt[i];
        m_nextSpent = std::min(m_nextSpent, m_spentAt[i]);
        ++kept;
    }
    m_age.resize(kept);
    m_life.resize(kept);
    m_velocity.resize(kept);
    m_position.resize(kept);
    m_pendingFrom.resize(kept);
    m_born.resize(kept);
    m_spentAt.resize(kept);
}

void ParticleEmitter::emit(float dt) {
    std::uniform_real_distribution<float> side(-spread, spread);
    const Transform& t = transform();
    while (m_due >= 1) {
        m_due -= 1;
        if (static_cast<int>(m_age.size()) >= maxParticles) continue;
        Vec3 dir =
            glm::normalize(t.up() + t.right() * side(m_random) + t.forward() * side(m_random));
        // A plume with no particles left takes up even frames again, guessing that the
        // coming ones last as long as this one.
        if (m_age.empty()) takeEvenFrames(dt);
        const unsigned frames = m_even ? framesToSpend(lifetime) : 0;
        if (m_even && frames == 0) leaveEven(m_frame);
        m_position.push_back(t.position());
        m_velocity.push_back(dir * speed);
        m_age.push_back(0);
        m_life.push_back(lifetime);
        m_pendingFrom.push_back(static_cast<unsigned>(m_steps.size()));
        m_born.push_back(m_frame);
        m_spentAt.push_back(m_frame + frames);
        if (m_even) m_nextSpent = std::min(m_nextSpent, m_frame + frames);
    }
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    m_shown = false;
    ++m_frame;
    // A frame of another length: each particle takes up its own age from here on.
    if (m_even && !m_age.empty() && !sameBits(dt, m_evenDt)) leaveEven(m_frame - 1);
    if (m_even) {
        if (m_frame >= m_nextSpent) drop(true);
    } else {
        bool spent = false;
        for (size_t i = 0; i < m_age.size(); ++i) {
            m_age[i] += dt;
            spent |= m_age[i] >= m_life[i];
        }
        if (spent) drop(false);
    }
    // The survivors owe this step's flight.
    if (m_age.empty())
        m_steps.clear();
    else
        m_steps.push_back(dt);

    m_due += rate * dt;
    if (m_due >= 1) emit(dt);
    if (m_steps.size() >= kMaxPendingSteps) fly();
}

} // namespace engine
