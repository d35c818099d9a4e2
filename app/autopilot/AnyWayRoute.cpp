#include <app/autopilot/AnyWayRoute.h>
#include <app/autopilot/Path.h>

#include <algorithm>
#include <limits>
#include <queue>

namespace app::autopilot {

using engine::Vec3;

namespace {

// A lane's end: 2 * lane for its start, 2 * lane + 1 for its end.
int endOf(int lane, bool last) {
    return 2 * lane + (last ? 1 : 0);
}

Vec3 endPoint(const traffic::RoadNetwork& roads, int node) {
    const auto& points = roads.lanes[static_cast<size_t>(node / 2)].points;
    return node % 2 ? points.back() : points.front();
}

// Points along a lane from one distance to another, either way.
void appendAlong(const traffic::RoadNetwork& roads, int lane, float a, float b,
                 std::vector<Vec3>& out) {
    constexpr float kStep = 2;
    const float dir = b >= a ? 1.0f : -1.0f;
    for (float d = a; (b - d) * dir > 0; d += dir * kStep)
        out.push_back(roads.pointAt(lane, d));
    out.push_back(roads.pointAt(lane, b));
}

} // namespace

std::vector<Vec3> anyWayRoute(const traffic::RoadNetwork& roads, const traffic::LanePlace& from,
                              const traffic::LanePlace& to) {
    const int lanes = static_cast<int>(roads.lanes.size());
    if (from.lane < 0 || to.lane < 0 || from.lane >= lanes || to.lane >= lanes) return {};
    std::vector<Vec3> out;
    if (from.lane == to.lane) {
        appendAlong(roads, from.lane, from.distance, to.distance, out);
        return out;
    }
    // Dijkstra over the lanes' ends, as the places where a lane is left: driving a lane takes
    // the bus from the end it enters by to the other; ends close together are one junction.
    const int nodes = 2 * lanes;
    constexpr float kNone = std::numeric_limits<float>::max();
    std::vector<float> cost(static_cast<size_t>(nodes), kNone);
    std::vector<int> previous(static_cast<size_t>(nodes), -1); // the end left before this one
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto reach = [&](int node, float c, int before) {
        if (c >= cost[static_cast<size_t>(node)]) return;
        cost[static_cast<size_t>(node)] = c;
        previous[static_cast<size_t>(node)] = before;
        open.push({c, node});
    };
    const float fromLength = roads.length(from.lane);
    reach(endOf(from.lane, false), from.distance, -1);
    reach(endOf(from.lane, true), fromLength - from.distance, -1);
    while (!open.empty()) {
        auto [c, node] = open.top();
        open.pop();
        if (c > cost[static_cast<size_t>(node)]) continue;
        const Vec3 here = endPoint(roads, node);
        for (int entry = 0; entry < nodes; ++entry) {
            const int lane = entry / 2;
            if (lane == from.lane || lane == to.lane) continue;
            const float gap = flatDistance(here, endPoint(roads, entry));
            if (gap <= kLaneJoin) reach(entry ^ 1, c + gap + roads.length(lane), node);
        }
    }
    // Into the goal's lane by either of its ends.
    float best = kNone;
    int last = -1, goalEntry = -1;
    for (int entry : {endOf(to.lane, false), endOf(to.lane, true)}) {
        const Vec3 at = endPoint(roads, entry);
        const float inside = entry % 2 ? roads.length(to.lane) - to.distance : to.distance;
        for (int node = 0; node < nodes; ++node) {
            if (cost[static_cast<size_t>(node)] == kNone) continue;
            const float gap = flatDistance(at, endPoint(roads, node));
            if (gap > kLaneJoin || cost[static_cast<size_t>(node)] + gap + inside >= best) continue;
            best = cost[static_cast<size_t>(node)] + gap + inside;
            last = node;
            goalEntry = entry;
        }
    }
    if (last < 0) return {};
    std::vector<int> exits; // the ends left, in driving order
    for (int node = last; node >= 0; node = previous[static_cast<size_t>(node)])
        exits.push_back(node);
    std::reverse(exits.begin(), exits.end());
    // The first is an end of the start lane; every other lane is driven from end to end.
    appendAlong(roads, from.lane, from.distance, exits.front() % 2 ? fromLength : 0, out);
    for (size_t i = 1; i < exits.size(); ++i) {
        const int lane = exits[i] / 2;
        const float len = roads.length(lane);
        appendAlong(roads, lane, exits[i] % 2 ? 0 : len, exits[i] % 2 ? len : 0, out);
    }
    appendAlong(roads, to.lane, goalEntry % 2 ? roads.length(to.lane) : 0, to.distance, out);
    return out;
}

} // namespace app::autopilot
