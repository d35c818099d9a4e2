#include <app/autopilot/AnyWayRoute.h>
#include <app/autopilot/RoutePlan.h>

#include <algorithm>

namespace app::autopilot {

using engine::Vec3;

namespace {

// The points of a lane between two distances along it, every few metres so the bends keep
// their shape, ends included.
void appendStretch(const traffic::RoadNetwork& roads, int lane, float from, float to,
                   std::vector<Vec3>& out) {
    constexpr float kStep = 2;
    for (float d = from; d < to; d += kStep)
        out.push_back(roads.pointAt(lane, d));
    out.push_back(roads.pointAt(lane, to));
}

Vec3 flatUnit(Vec3 v) {
    v.y = 0;
    const float n = glm::length(v);
    return n > 1e-6f ? v / n : engine::math::kForward;
}

} // namespace

RoutePlan planRoute(const traffic::RoadNetwork* roads, const Vec3& from, const Vec3& heading,
                    const Vec3& goal) {
    RoutePlan straight{Path({from, goal}), false};
    if (!roads || roads->lanes.empty()) return straight;
    const traffic::LanePlace start = roads->nearest(from, flatUnit(heading));
    const traffic::LanePlace end = roads->nearest(goal);
    if (start.lane < 0 || end.lane < 0) return straight;
    if (flatDistance(start.point, from) > kOffNetwork ||
        flatDistance(end.point, goal) > kOffNetwork)
        return straight;
    std::vector<Vec3> points{from};
    const std::vector<int> lanes = roads->route(start, end);
    if (lanes.empty()) {
        // The lanes' one-way links do not lead there: keep to the roads all the same.
        const std::vector<Vec3> anyWay = anyWayRoute(*roads, start, end);
        if (anyWay.empty()) return straight;
        points.insert(points.end(), anyWay.begin(), anyWay.end());
    }
    for (size_t i = 0; i < lanes.size(); ++i) {
        const int lane = lanes[i];
        const float a = i == 0 ? start.distance : 0;
        const float b = i + 1 == lanes.size() ? end.distance : roads->length(lane);
        if (b > a) appendStretch(*roads, lane, a, b, points);
    }
    // Into the stop, but no farther from the lane than need be: its passengers wait on the
    // kerb beyond it, and a bus that brushed them would take them on before they walked. The
    // bus edges over along the last stretch, so it comes in straight.
    Vec3 aside = goal - end.point;
    aside.y = 0;
    const float off = glm::length(aside);
    if (off > 1e-3f) {
        const Vec3 shift = aside * (std::min(off, kPullIn) / off);
        const Path whole(points);
        float s = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0) s += flatDistance(points[i - 1], points[i]);
            const float left = whole.length() - s;
            if (left < kPullInOver) points[i] += shift * (1 - left / kPullInOver);
        }
    }
    return {Path(std::move(points)), true};
}

} // namespace app::autopilot
