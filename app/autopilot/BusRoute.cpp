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

// What the search asks of each lane, over and over as it goes through the junctions: its
// length, the way it points at either end, and whether it is a loop or a junction's bend. Worked
// out once a search (the lanes are the network's as it is now).
struct LaneShape {
    float length = 0;
    Vec3 startDirection, endDirection; // unit, with the traffic
    bool turningLoop = false;
    bool junctionBend = false;
};
using LaneShapes = std::vector<LaneShape>;

LaneShapes shapesOf(const traffic::RoadNetwork& roads) {
    // A lane that turns right round within a few metres: a loop for cars at a dead end.
    // A short bend through a junction: driven the wrong way it would take the bus round against
    // the traffic's turn, and two of them make a U-turn no bus can drive, so they are not.
    constexpr float kShort = 25;
    LaneShapes shapes(roads.lanes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const int lane = static_cast<int>(i);
        LaneShape& shape = shapes[i];
        const auto& points = roads.lanes[i].points;
        shape.length = roads.length(lane);
        shape.startDirection = roads.directionAt(lane, 0);
        shape.endDirection = roads.directionAt(lane, shape.length);
        const float turn = glm::dot(shape.startDirection, shape.endDirection);
        shape.turningLoop = !points.empty() && turn < -0.5f &&
                            flatDistance(points.front(), points.back()) < kLaneJoin;
        shape.junctionBend = shape.length < kShort && turn < 0.9f;
    }
    return shapes;
}

// Which way the bus heads as it leaves a lane by this end, and as it enters one by this end.
Vec3 leaving(const LaneShapes& shapes, int node) {
    const LaneShape& shape = shapes[static_cast<size_t>(node / 2)];
    return isLast(node) ? shape.endDirection : -shape.startDirection;
}
Vec3 entering(const LaneShapes& shapes, int node) {
    const LaneShape& shape = shapes[static_cast<size_t>(node / 2)];
    return isLast(node) ? -shape.endDirection : shape.startDirection;
}
// Turning back the way it came, which a bus cannot do in a junction.
bool turnsBack(const Vec3& from, const Vec3& to) {
    return glm::dot(from, to) < -0.5f;
}

// What driving a whole lane costs, entered by its start (with the traffic) or its end.
float laneCost(const LaneShape& shape, bool withTraffic) {
    const float len = shape.length;
    return (withTraffic ? len : len * kWrongWay) + (shape.turningLoop ? kTurningLoop : 0);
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
    const LaneShapes shapes = shapesOf(roads);
    const float fromLength = shapes[static_cast<size_t>(from.lane)].length;
    reach(endOf(from.lane, true), fromLength - from.distance, -1);
    // Back along its own lane means turning the bus round first.
    reach(endOf(from.lane, false), from.distance * kWrongWay + kTurningLoop, -1);
    const Junctions& near = junctionsOf(roads);
    while (!open.empty()) {
        auto [c, node] = open.top();
        open.pop();
        if (c > cost[static_cast<size_t>(node)]) continue;
        const Vec3 heading = leaving(shapes, node);
        for (auto [entry, gap] : near[static_cast<size_t>(node)]) {
            const int lane = entry / 2;
            if (lane == to.lane) continue;
            const LaneShape& shape = shapes[static_cast<size_t>(lane)];
            if (isLast(entry) && shape.junctionBend) continue;
            const float turn = turnsBack(heading, entering(shapes, entry)) ? kTurningLoop : 0;
            reach(entry ^ 1, c + gap + turn + laneCost(shape, !isLast(entry)), node);
        }
    }
    // Into the goal's lane by either of its ends.
    float best = kNone;
    int last = -1, goalEntry = -1;
    const float toLength = shapes[static_cast<size_t>(to.lane)].length;
    for (int entry : {endOf(to.lane, false), endOf(to.lane, true)}) {
        const float inside = isLast(entry) ? (toLength - to.distance) * kWrongWay : to.distance;
        for (auto [node, gap] : near[static_cast<size_t>(entry)]) {
            const float c = cost[static_cast<size_t>(node)];
            if (c == kNone) continue;
            const float turn =
                turnsBack(leaving(shapes, node), entering(shapes, entry)) ? kTurningLoop : 0;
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
        const float len = shapes[static_cast<size_t>(lane)].length;
        appendAlong(roads, lane, isLast(exits[i]) ? 0 : len, isLast(exits[i]) ? len : 0, out);
    }
    appendAlong(roads, to.lane, isLast(goalEntry) ? toLength : 0, to.distance, out);
    return out;
}

} // namespace app::autopilot
