/*
 * Turns the network's lanes into measured polylines and finds the place at a distance along one. A
 * build measures the points, links the lanes and picks the entries; crossings come last, since
 * they need the points and distances of both lanes. The lookups choose a segment, by binary search
 * or by walking from the caller's hint, and interpolate on it. Lane indices are the network's own
 * and go unchecked in the lookups.
 */
#include <packages/traffic/detail/Flat.h>
#include <packages/traffic/detail/FlowTuning.h>
#include <packages/traffic/detail/LaneTrack.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace traffic::detail {

void LaneTrack::build(const RoadNetwork& network) {
    const int n = static_cast<int>(network.lanes.size());
    static std::atomic<std::uint64_t> builds{0};
    // Counting up before the number is taken makes the first build 1, which leaves 0 to mean none
    // yet in RouteFacts. The counter is shared by all tracks, so two builds never get the same
    // number.
    m_build = ++builds;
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
        // Doubling a lone point gives the lane a segment; its length stays 0, and point returns
        // that place before any division by it.
        if (lane.points.size() == 1) lane.points.push_back(lane.points.front());
        float sum = 0;
        for (size_t k = 0; k < lane.points.size(); ++k) {
            if (k > 0) {
                sum += glm::distance(lane.points[k - 1], lane.points[k]);
                // As the way ahead measures it.
                const engine::Vec3& last = lane.points[k - 1];
                // Steps are measured from above but `at` in space: a step 3 m across and 4 m up
                // adds 5 to `at` and 3 to stepLength.
                const engine::Vec2 d = flat(lane.points[k]) - engine::Vec2(last.x, last.z);
                const float len = glm::length(d);
                lane.stepDir.push_back(d / len);
                lane.stepLength.push_back(len);
                lane.longestStep = std::max(lane.longestStep, len);
            }
            lane.at.push_back(sum);
        }
        lane.length = sum;
        lane.speed = std::max(source.speed, 0.0f);
        m_fastest = std::max(m_fastest, lane.speed);
        for (int next : source.next) {
            // Dropping bad indices here lets `next` be used to index m_lanes without a check.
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
    // On a closed ring every lane has a way in, so each lane with some length serves as an entry.
    if (m_entries.empty())
        for (int i = 0; i < n; ++i)
            if (m_lanes[static_cast<size_t>(i)].length > 0) m_entries.push_back(i);
    findCrossings();
}

void LaneTrack::findCrossings() {
    // Lanes that only meet where one ends and another begins (forks, merges, a road going on)
    // do not cross; nor do lanes on two levels (a bridge over a road).
    constexpr float kEndSlack = 0.05f;
    const size_t n = m_lanes.size();
    // Each lane's bounds seen from above, so that lanes far apart are passed over at once.
    std::vector<engine::Vec2> lo(n, engine::Vec2(1e30f)), hi(n, engine::Vec2(-1e30f));
    // A lane without points keeps its inverted bounds, which fail the overlap test against every
    // other lane.
    for (size_t p = 0; p < n; ++p)
        for (const engine::Vec3& v : m_lanes[p].points) {
            lo[p] = glm::min(lo[p], engine::Vec2(v.x, v.z));
            hi[p] = glm::max(hi[p], engine::Vec2(v.x, v.z));
        }
    for (size_t p = 0; p < n; ++p) {
        // Each pair is tried once and recorded on both lanes; a lane is not tested against itself.
        // A lane's crossings end up ordered by the other lane's index, not by distance along it.
        for (size_t q = p + 1; q < n; ++q) {
            if (lo[p].x > hi[q].x || lo[q].x > hi[p].x || lo[p].y > hi[q].y || lo[q].y > hi[p].y)
                continue;
            TrackLane& a = m_lanes[p];
            TrackLane& b = m_lanes[q];
            for (size_t i = 0; i + 1 < a.points.size(); ++i) {
                const engine::Vec2 a0(a.points[i].x, a.points[i].z);
                const engine::Vec2 da = engine::Vec2(a.points[i + 1].x, a.points[i + 1].z) - a0;
                for (size_t k = 0; k + 1 < b.points.size(); ++k) {
                    const engine::Vec2 b0(b.points[k].x, b.points[k].z);
                    const engine::Vec2 db = engine::Vec2(b.points[k + 1].x, b.points[k + 1].z) - b0;
                    const float cross = da.x * db.y - da.y * db.x;
                    const float la = glm::length(da), lb = glm::length(db);
                    // The cross product over both lengths is the sine of the angle; below 0.001
                    // the segments count as parallel and have no single meeting point to solve
                    // for.
                    if (la <= 0 || lb <= 0 || std::abs(cross) < 1e-3f * la * lb) continue;
                    const engine::Vec2 w = b0 - a0;
                    // Solves a0 + t * da = b0 + u * db. With a0 (0, 0), da (10, 0), b0 (4, -5) and
                    // db (0, 10), cross is 100, t is 0.4 and u is 0.5: 4 m into one segment, 5 m
                    // into the other.
                    const float t = (w.x * db.y - w.y * db.x) / cross;
                    const float u = (w.x * da.y - w.y * da.x) / cross;
                    if (t < 0 || t > 1 || u < 0 || u > 1) continue;
                    const float atA = a.at[i] + t * la, atB = b.at[k] + u * lb;
                    if (atA < kEndSlack || atA > a.length - kEndSlack || atB < kEndSlack ||
                        atB > b.length - kEndSlack)
                        continue;
                    const float ya = a.points[i].y + (a.points[i + 1].y - a.points[i].y) * t;
                    const float yb = b.points[k].y + (b.points[k + 1].y - b.points[k].y) * u;
                    if (std::abs(ya - yb) > kLevelSpan) continue;
                    const float sine = std::abs(cross) / (la * lb);
                    a.crossings.push_back({static_cast<int>(q), atA, atB, sine});
                    b.crossings.push_back({static_cast<int>(p), atB, atA, sine});
                }
            }
        }
    }
}

namespace {

// The segment of a lane holding a distance; the first or last one beyond the lane's ends.
size_t segmentOf(const TrackLane& lane, float distance) {
    // Only the inner points are searched, which keeps the result on a real segment. With `at` 0,
    // 10, 25, a distance of -3 gives segment 0, while 10 and 40 both give 1.
    auto it = std::upper_bound(lane.at.begin() + 1, lane.at.end() - 1, distance);
    return static_cast<size_t>(it - lane.at.begin()) - 1;
}

engine::Vec3 pointOn(const TrackLane& lane, size_t k, float distance) {
    const engine::Vec3 a = lane.points[k], b = lane.points[k + 1];
    const float len = lane.at[k + 1] - lane.at[k];
    return a + (b - a) * ((distance - lane.at[k]) / len);
}

} // namespace

engine::Vec3 LaneTrack::point(int laneIndex, float distance) const {
    const TrackLane& lane = m_lanes[static_cast<size_t>(laneIndex)];
    if (lane.points.empty()) return engine::Vec3(0);
    if (lane.length <= 0) return lane.points.front();
    return pointOn(lane, segmentOf(lane, distance), distance);
}

engine::Vec3 LaneTrack::point(int laneIndex, float distance, SegmentHint& hint) const {
    const TrackLane& lane = m_lanes[static_cast<size_t>(laneIndex)];
    if (lane.points.empty()) return engine::Vec3(0);
    if (lane.length <= 0) return lane.points.front();
    size_t k;
    if (hint.lane != laneIndex) {
        k = segmentOf(lane, distance);
    } else {
        // The segment the search would find: the one whose end is the first point past the
        // distance, judged as the search judges it (so a distance that is no number ends on the
        // last segment there too).
        const size_t last = lane.at.size() - 2;
        // A hint kept across a rebuild may name a segment this lane no longer has.
        k = std::min(hint.segment, last);
        while (k > 0 && distance < lane.at[k])
            --k;
        while (k < last && !(distance < lane.at[k + 1]))
            ++k;
    }
    hint = {laneIndex, k};
    return pointOn(lane, k, distance);
}

} // namespace traffic::detail
