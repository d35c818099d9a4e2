#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/detail/Flat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace traffic {

using detail::flat;

namespace {

// The segment of a lane that holds `distance`, and how far into that segment it lies.
struct SegmentAt {
    size_t index = 0;
    float along = 0;
};

SegmentAt segmentAt(const std::vector<engine::Vec3>& points, float distance) {
    float start = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float len = glm::length(points[i + 1] - points[i]);
        if (distance <= start + len || i + 2 == points.size())
            return {i, std::clamp(distance - start, 0.0f, len)};
        start += len;
    }
    return {};
}

} // namespace

int RoadNetwork::addLane(std::vector<engine::Vec3> points, float speed) {
    Lane lane;
    lane.points = std::move(points);
    lane.speed = speed;
    lanes.push_back(std::move(lane));
    return static_cast<int>(lanes.size()) - 1;
}

void RoadNetwork::connect(int from, int to) {
    if (from < 0 || to < 0 || from >= static_cast<int>(lanes.size()) ||
        to >= static_cast<int>(lanes.size()))
        return;
    auto& next = lanes[from].next;
    if (std::find(next.begin(), next.end(), to) == next.end()) next.push_back(to);
}

float RoadNetwork::length(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return 0;
    const auto& pts = lanes[lane].points;
    float sum = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        sum += glm::length(pts[i + 1] - pts[i]);
    return sum;
}

engine::Vec3 RoadNetwork::pointAt(int lane, float distance) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size()) || lanes[lane].points.empty())
        return engine::Vec3(0);
    const auto& pts = lanes[lane].points;
    if (pts.size() == 1 || distance <= 0) return pts.front();
    SegmentAt at = segmentAt(pts, distance);
    engine::Vec3 a = pts[at.index], b = pts[at.index + 1];
    float len = glm::length(b - a);
    return len > 0 ? a + (b - a) * (at.along / len) : a;
}

engine::Vec3 RoadNetwork::directionAt(int lane, float distance) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size()) || lanes[lane].points.size() < 2)
        return engine::math::kForward;
    const auto& pts = lanes[lane].points;
    SegmentAt at = segmentAt(pts, std::max(distance, 0.0f));
    engine::Vec3 d = pts[at.index + 1] - pts[at.index];
    d.y = 0;
    float len = glm::length(d);
    return len > 0 ? d / len : engine::math::kForward;
}

LanePlace RoadNetwork::nearest(const engine::Vec3& position) const {
    return nearest(position, engine::Vec3(0));
}

LanePlace RoadNetwork::nearest(const engine::Vec3& position, const engine::Vec3& heading) const {
    LanePlace best;
    float bestDistance = std::numeric_limits<float>::infinity();
    engine::Vec2 p = flat(position), h = flat(heading);
    for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) {
        const auto& pts = lanes[lane].points;
        float start = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            engine::Vec3 a = pts[i], b = pts[i + 1];
            float len = glm::length(b - a);
            engine::Vec2 fa = flat(a), fb = flat(b), seg = fb - fa;
            // A zero heading asks for any direction; a segment running against it is skipped.
            if (glm::dot(seg, h) >= 0) {
                float seg2 = glm::dot(seg, seg);
                float t = seg2 > 0 ? std::clamp(glm::dot(p - fa, seg) / seg2, 0.0f, 1.0f) : 0;
                float d = glm::length(p - (fa + seg * t));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = {lane, start + len * t, a + (b - a) * t};
                }
            }
            start += len;
        }
    }
    return best;
}

std::vector<int> RoadNetwork::route(const LanePlace& from, const LanePlace& to) const {
    const int count = static_cast<int>(lanes.size());
    if (from.lane < 0 || from.lane >= count || to.lane < 0 || to.lane >= count) return {};
    if (from.lane == to.lane && to.distance >= from.distance) return {from.lane};

    // Shortest driven length to the start of each lane, leaving `from` by its end. The cost of
    // the last leg (to.distance) is the same whichever way the target lane is reached, so the
    // first time the target lane comes off the queue is the best way to it. A route never runs
    // through the whole start lane, which it could have left sooner, so `previous` chains end
    // at the start lane where the route left it.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(count, inf);
    std::vector<int> previous(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    float leave = std::max(0.0f, length(from.lane) - from.distance);
    for (int n : lanes[from.lane].next) {
        if (n >= 0 && n < count && leave < cost[n]) {
            cost[n] = leave;
            previous[n] = from.lane;
            open.push({leave, n});
        }
    }
    while (!open.empty()) {
        auto [c, lane] = open.top();
        open.pop();
        if (c > cost[lane]) continue;
        if (lane == to.lane) {
            // Walk back to where the route left the start lane. When the target lies behind
            // the start on that same lane, the route comes back round to the lane's start.
            std::vector<int> path{lane};
            for (int at = previous[lane]; at != from.lane; at = previous[at])
                path.push_back(at);
            path.push_back(from.lane);
            std::reverse(path.begin(), path.end());
            return path;
        }
        float through = c + length(lane);
        for (int n : lanes[lane].next) {
            if (n >= 0 && n < count && through < cost[n]) {
                cost[n] = through;
                previous[n] = lane;
                open.push({through, n});
            }
        }
    }
    return {};
}

} // namespace traffic
