/*
 * Works out where roads meet and answers questions of position for whatever is built along them.
 * The constructor turns every road into a centre line, then tests both ends of each road against
 * the other roads and records at most one junction per end. The asphalt and kerb limits look those
 * junctions up; the other queries measure on the centre lines. The plan keeps only a pointer to
 * the layout, which must outlive it.
 */
#include <content/places/RoadPlan.h>

#include <algorithm>

namespace content::places {

using engine::Vec3;

namespace {

// How near a road's end must be to another road's centre line to join it.
constexpr float kJoinTolerance = 1.0f;

} // namespace

RoadPlan::RoadPlan(const LevelLayout& layout) : m_layout(&layout) {
    for (const Road& r : layout.roads)
        m_lines.emplace_back(r.points, r.cornerRadius);
    // Starts once all the lines exist, since an end may lie on a road that comes later in the
    // layout.
    for (int side = 0; side < roadCount(); ++side) {
        for (int end = 0; end < 2; ++end) {
            const CentreLine& s = line(side);
            const Vec3 p = end == 0 ? s.points().front() : s.points().back();
            for (int main = 0; main < roadCount(); ++main) {
                if (main == side) continue;
                float away = 0;
                const float at = line(main).nearestDistance(p, &away);
                // A hit within a metre of the other road's own ends is no join, so roads that
                // merely meet end to end keep their full length.
                if (away > kJoinTolerance || at < 1 || at > line(main).length() - 1) continue;
                // Which side of the main road the joining road lies on.
                const Vec3 into = end == 0 ? s.pointAt(10) : s.pointAt(s.length() - 10);
                // Measured from a point 10 m in, because the end itself lies on the main line,
                // where the sign would mean little.
                const float across =
                    glm::dot(into - line(main).pointAt(at), line(main).rightAt(at));
                m_junctions.push_back({main, at, side, end, across >= 0 ? 1 : -1});
                break;
            }
        }
    }
}

const Junction* RoadPlan::joinAt(int road, int end) const {
    for (const Junction& j : m_junctions)
        if (j.side == road && j.end == end) return &j;
    return nullptr;
}

float RoadPlan::asphaltFrom(int road) const {
    const Junction* j = joinAt(road, 0);
    return j ? m_layout->roads[static_cast<size_t>(j->main)].width / 2 : 0;
}
float RoadPlan::asphaltTo(int road) const {
    const Junction* j = joinAt(road, 1);
    const float len = line(road).length();
    return j ? len - m_layout->roads[static_cast<size_t>(j->main)].width / 2 : len;
}
// If the joined road is 10 m wide with 3 m pavements, the kerb begins at 8 m, while the asphalt
// begins at 5.
float RoadPlan::kerbFrom(int road) const {
    const Junction* j = joinAt(road, 0);
    if (!j) return 0;
    const Road& m = m_layout->roads[static_cast<size_t>(j->main)];
    return m.width / 2 + m.pavement;
}
float RoadPlan::kerbTo(int road) const {
    const Junction* j = joinAt(road, 1);
    const float len = line(road).length();
    if (!j) return len;
    const Road& m = m_layout->roads[static_cast<size_t>(j->main)];
    return len - m.width / 2 - m.pavement;
}

float RoadPlan::distanceAlong(int road, engine::Vec2 at) const {
    return line(road).nearestDistance(Vec3(at.x, 0, at.y));
}

// On a road 8 m wide, side -1 gives a point 2 m left of the line.
Vec3 RoadPlan::lanePoint(int road, float at, int side) const {
    const float quarter = m_layout->roads[static_cast<size_t>(road)].width / 4;
    return line(road).offsetAt(at, static_cast<float>(side) * quarter);
}

Vec3 RoadPlan::spawnPoint() const {
    return lanePoint(0, m_layout->spawnAt, 1);
}
Vec3 RoadPlan::spawnDirection() const {
    return line(0).directionAt(m_layout->spawnAt);
}

// The default `except` of -1 matches no road, so every road is tested.
bool RoadPlan::onAnyStreet(const Vec3& p, float margin, int except) const {
    for (int r = 0; r < roadCount(); ++r) {
        if (r == except) continue;
        const Road& road = m_layout->roads[static_cast<size_t>(r)];
        float away = 0;
        line(r).nearestDistance(p, &away);
        if (away < road.width / 2 + road.pavement + margin) return true;
    }
    return false;
}

float RoadPlan::lowest() const {
    float y = 1e30f;
    for (const CentreLine& l : m_lines)
        for (const Vec3& p : l.points())
            y = std::min(y, p.y);
    return y;
}
float RoadPlan::highest() const {
    float y = -1e30f;
    for (const CentreLine& l : m_lines)
        for (const Vec3& p : l.points())
            y = std::max(y, p.y);
    return y;
}

} // namespace content::places
