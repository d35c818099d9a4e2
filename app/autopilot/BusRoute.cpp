#include <app/autopilot/BusRoute.h>
#include <app/autopilot/Path.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace app::autopilot {

using engine::Vec3;

namespace {

// The ends of the lanes: 2 * lane is a lane's start, 2 * lane + 1 its end. The search runs
// over the ends the bus leaves a lane by.
int endOf(int lane, bool last) {
    return 2 * lane + (last ? 1 : 0);
}
bool isLast(int node) {
    return node % 2 == 1;
}

Vec3 endPoint(const traffic::RoadNetwork& roads, int node) {
    const auto& points = roads.lanes[static_cast<size_t>(node / 2)].points;
    return isLast(node) ? points.back() : points.front();
}

// A lane that turns right round within a few metres: a loop for cars at a dead end.
bool isTurningLoop(const traffic::RoadNetwork& roads, int lane) {
    const auto& points = roads.lanes[static_cast<size_t>(lane)].points;
    const float len = roads.length(lane);
    const Vec3 a = roads.directionAt(lane, 0), b = roads.directionAt(lane, len);
    return glm::dot(a, b) < -0.5f && flatDistance(points.front(), points.back()) < kLaneJoin;
}

// Which way the bus heads as it leaves a lane by this end, and as it enters one by this end.
Vec3 leaving(const traffic::RoadNetwork& roads, int node) {
    const int lane = node / 2;
    return isLast(node) ? roads.directionAt(lane, roads.length(lane)) : -roads.directionAt(lane, 0);
}
Vec3 entering(const traffic::RoadNetwork& roads, int node) {
    const int lane = node / 2;
    return isLast(node) ? -roads.directionAt(lane, roads.length(lane)) : roads.directionAt(lane, 0);
}
// Turning back the way it came, which a bus cannot do in a junction.
bool turnsBack(const Vec3& from, const Vec3& to) {
    return glm::dot(from, to) < -0.5f;
}

// A short bend through a junction: driven the wrong way it would take the bus round against
// the traffic's turn, and two of them make a U-turn no bus can drive, so they are not.
bool isJunctionBend(const traffic::RoadNetwork& roads, int lane) {
    constexpr float kShort = 25;
    const float len = roads.length(lane);
    return len < kShort &&
           glm::dot(roads.directionAt(lane, 0), roads.directionAt(lane, len)) < 0.9f;
}

// What driving a whole lane costs, entered by its start (with the traffic) or its end.
float laneCost(const traffic::RoadNetwork& roads, int lane, bool withTraffic) {
    const float len = roads.length(lane);
    return (withTraffic ? len : len * kWrongWay) + (isTurningLoop(roads, lane) ? kTurningLoop : 0);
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

// Which lane ends lie close to which (the junctions), with the gap between them.
using Junctions = std::vector<std::vector<std::pair<int, float>>>;

// The junctions of the network, found again only when a lane's end has moved or the lanes
// changed: the autopilot searches a route many times a level, over the same roads.
const Junctions& junctionsOf(const traffic::RoadNetwork& roads) {
    static std::vector<Vec3> ends;
    static Junctions near;
    const int nodes = 2 * static_cast<int>(roads.lanes.size());
    bool same = static_cast<int>(ends.size()) == nodes;
    for (int a = 0; same && a < nodes; ++a)
        same = ends[static_cast<size_t>(a)] == endPoint(roads, a);
    if (same) return near;
    ends.clear();
    for (int a = 0; a < nodes; ++a)
        ends.push_back(endPoint(roads, a));
    near.assign(static_cast<size_t>(nodes), {});
    for (int a = 0; a < nodes; ++a)
        for (int b = 0; b < nodes; ++b) {
            const float gap =
                flatDistance(ends[static_cast<size_t>(a)], ends[static_cast<size_t>(b)]);
            if (a != b && gap <= kLaneJoin) near[static_cast<size_t>(a)].push_back({b, gap});
        }
    return near;
}

} // namespace

std::vector<Vec3> busRoute(const traffic::RoadNetwork& roads, const traffic::LanePlace& from,
                           const traffic::LanePlace& to) {
    const int lanes = static_cast<int>(roads.lanes.size());
    if (from.lane < 0 || to.lane < 0 || from.lane >= lanes || to.lane >= lanes) return {};
    std::vector<Vec3> out;
    // Further along its own lane: straight there.
    if (from.lane == to.lane && to.distance >= from.distance) {
        appendAlong(roads, from.lane, from.distance, to.distance, out);
        return out;
    }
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
    reach(endOf(from.lane, true), fromLength - from.distance, -1);
    // Back along its own lane means turning the bus round first.
    reach(endOf(from.lane, false), from.distance * kWrongWay + kTurningLoop, -1);
    const Junctions& near = junctionsOf(roads);
    while (!open.empty()) {
        auto [c, node] = open.top();
        open.pop();
        if (c > cost[static_cast<size_t>(node)]) continue;
        const Vec3 heading = leaving(roads, node);
        for (auto [entry, gap] : near[static_cast<size_t>(node)]) {
            const int lane = entry / 2;
            if (lane == to.lane) continue;
            if (isLast(entry) && isJunctionBend(roads, lane)) continue;
            const float turn = turnsBack(heading, entering(roads, entry)) ? kTurningLoop : 0;
            reach(entry ^ 1, c + gap + turn + laneCost(roads, lane, !isLast(entry)), node);
        }
    }
    // Into the goal's lane by either of its ends.
    float best = kNone;
    int last = -1, goalEntry = -1;
    const float toLength = roads.length(to.lane);
    for (int entry : {endOf(to.lane, false), endOf(to.lane, true)}) {
        const float inside = isLast(entry) ? (toLength - to.distance) * kWrongWay : to.distance;
        for (auto [node, gap] : near[static_cast<size_t>(entry)]) {
            const float c = cost[static_cast<size_t>(node)];
            if (c == kNone) continue;
            const float turn =
                turnsBack(leaving(roads, node), entering(roads, entry)) ? kTurningLoop : 0;
            if (c + gap + turn + inside >= best) continue;
            best = c + gap + turn + inside;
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
    appendAlong(roads, from.lane, from.distance, isLast(exits.front()) ? fromLength : 0, out);
    for (size_t i = 1; i < exits.size(); ++i) {
        const int lane = exits[i] / 2;
        const float len = roads.length(lane);
        appendAlong(roads, lane, isLast(exits[i]) ? 0 : len, isLast(exits[i]) ? len : 0, out);
    }
    appendAlong(roads, to.lane, isLast(goalEntry) ? toLength : 0, to.distance, out);
    return out;
}

} // namespace app::autopilot
