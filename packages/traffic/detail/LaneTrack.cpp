#include <packages/traffic/detail/LaneTrack.h>

#include <algorithm>

namespace traffic::detail {

void LaneTrack::build(const RoadNetwork& network) {
    const int n = static_cast<int>(network.lanes.size());
    m_lanes.assign(static_cast<size_t>(n), {});
    m_fastest = 0;
    std::vector<int> reached(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const Lane& source = network.lanes[static_cast<size_t>(i)];
        TrackLane& lane = m_lanes[static_cast<size_t>(i)];
        // Repeated points would make zero-length segments without a direction.
        for (const engine::Vec3& p : source.points)
            if (lane.points.empty() || glm::distance(lane.points.back(), p) > 1e-4f)
                lane.points.push_back(p);
        if (lane.points.size() == 1) lane.points.push_back(lane.points.front());
        float sum = 0;
        for (size_t k = 0; k < lane.points.size(); ++k) {
            if (k > 0) sum += glm::distance(lane.points[k - 1], lane.points[k]);
            lane.at.push_back(sum);
        }
        lane.length = sum;
        lane.speed = std::max(source.speed, 0.0f);
        m_fastest = std::max(m_fastest, lane.speed);
        for (int next : source.next) {
            if (next < 0 || next >= n) continue;
            lane.next.push_back(next);
            ++reached[static_cast<size_t>(next)];
        }
    }
    m_entries.clear();
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        m_lanes[k].merge = reached[k] > 1;
        if (reached[k] == 0 && m_lanes[k].length > 0) m_entries.push_back(i);
    }
    if (m_entries.empty())
        for (int i = 0; i < n; ++i)
            if (m_lanes[static_cast<size_t>(i)].length > 0) m_entries.push_back(i);
}

engine::Vec3 LaneTrack::point(int laneIndex, float distance) const {
    const TrackLane& lane = m_lanes[static_cast<size_t>(laneIndex)];
    if (lane.points.empty()) return engine::Vec3(0);
    if (lane.length <= 0) return lane.points.front();
    // The segment holding the distance; the first or last one beyond the lane's ends.
    auto it = std::upper_bound(lane.at.begin() + 1, lane.at.end() - 1, distance);
    const size_t k = static_cast<size_t>(it - lane.at.begin()) - 1;
    const engine::Vec3 a = lane.points[k], b = lane.points[k + 1];
    const float len = lane.at[k + 1] - lane.at[k];
    return a + (b - a) * ((distance - lane.at[k]) / len);
}

} // namespace traffic::detail
