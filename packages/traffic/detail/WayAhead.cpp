#include <packages/traffic/detail/WayAhead.h>

#include <algorithm>

namespace traffic::detail {

using engine::Vec2;

bool WayAhead::add(const engine::Vec3& p) {
    const Vec2 flat(p.x, p.z);
    if (m_count == 0) {
        m_points[0] = p;
        m_at[0] = 0;
        m_len[0] = 0;
        m_lo = m_hi = flat;
        m_count = 1;
        return true;
    }
    if (m_count == kMaxPoints) return false;
    const engine::Vec3& last = m_points[static_cast<size_t>(m_count - 1)];
    const Vec2 d = flat - Vec2(last.x, last.z);
    const float len = glm::length(d);
    // Points that meet (a lane's end and the next one's start) add no segment.
    if (len < kJoinGap) return true;
    return add(p, d / len, len);
}

float WayAhead::meets(const Footprint& f, float halfWidth, float levelSpan) const {
    for (int i = 0; i + 1 < m_count; ++i) {
        const auto k = static_cast<size_t>(i);
        const engine::Vec3& a = m_points[k];
        const float yLo = std::min(a.y, m_points[k + 1].y), yHi = std::max(a.y, m_points[k + 1].y);
        if (f.y < yLo - levelSpan || f.y > yHi + levelSpan) continue;
        const Vec2 u = m_dir[k], n(-u.y, u.x);
        const Vec2 rel = f.centre - Vec2(a.x, a.z);
        const float across = glm::dot(rel, n);
        if (std::abs(across) - f.reach(n) > halfWidth) continue;
        const float along = glm::dot(rel, u), reach = f.reach(u);
        if (along + reach < 0 || along - reach > m_len[k]) continue;
        // Segments come in driving order, and each one's hits lie before the next one's.
        return m_at[k] + std::max(along - reach, 0.0f);
    }
    return kNever;
}

} // namespace traffic::detail
