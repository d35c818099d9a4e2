#include <app/autopilot/BusRoute.h>
#include <app/autopilot/RoutePlan.h>

#include <algorithm>

namespace app::autopilot {

using engine::Vec3;

namespace {

// Beyond the goal the line goes on as it came, for the steering to look ahead along.
constexpr float kRunOn = 30;

RoutePlan finished(std::vector<Vec3> points, bool onNetwork) {
    RoutePlan plan;
    plan.onNetwork = onNetwork;
    plan.stopAt = Path(points).length();
    if (points.size() >= 2) {
        Vec3 dir = points.back() - points[points.size() - 2];
        dir.y = 0;
        if (glm::length(dir) > 1e-4f)
            points.push_back(points.back() + glm::normalize(dir) * kRunOn);
    }
    plan.path = Path(std::move(points));
    return plan;
}

// No bend tighter than kStraightInRadius over the last stretch before the end.
bool comesInStraight(const Path& path) {
    constexpr float kStep = 2;
    for (float s = std::max(0.0f, path.length() - kStraightInOver); s < path.length(); s += kStep)
        if (path.curvature(s) * kStraightInRadius > 1) return false;
    return true;
}

} // namespace

RoutePlan planRoute(const traffic::RoadNetwork* roads, const Vec3& from, const Vec3& heading,
                    const Vec3& goal) {
    const RoutePlan straight = finished({from, goal}, false);
    if (!roads || roads->lanes.empty()) return straight;
    const traffic::LanePlace start = roads->nearest(from, flatUnit(heading));
    const traffic::LanePlace end = roads->nearest(goal);
    if (start.lane < 0 || end.lane < 0) return straight;
    if (flatDistance(start.point, from) > kOffNetwork ||
        flatDistance(end.point, goal) > kOffNetwork)
        return straight;
    std::vector<Vec3> points{from};
    const std::vector<Vec3> way = busRoute(*roads, start, end);
    if (way.empty()) return straight;
    points.insert(points.end(), way.begin(), way.end());
    // Into the stop, but no farther from the lane than need be: its passengers wait on the
    // kerb beyond it, and a bus that brushed them would take them on before they walked. The
    // bus edges over along a stretch before it, so it comes in straight.
    Vec3 aside = goal - end.point;
    aside.y = 0;
    const float off = glm::length(aside);
    const Path whole(points);
    const bool straightIn = comesInStraight(whole);
    if (off > 1e-3f && straightIn) {
        const Vec3 shift = aside * (std::min(off, kPullIn) / off);
        float s = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0) s += flatDistance(points[i - 1], points[i]);
            const float left = whole.length() - s - kPulledInBefore;
            if (left >= kPullInOver) continue;
            const float t = std::min(1 - left / kPullInOver, 1.0f);
            points[i] += shift * (t * t * (3 - 2 * t)); // eased in and out
        }
    }
    RoutePlan plan = finished(std::move(points), true);
    plan.straightIn = straightIn;
    return plan;
}

} // namespace app::autopilot
