#include <packages/traffic/Junction.h>
#include <packages/traffic/TrafficLightPost.h>
#include <packages/traffic/detail/Flat.h>

#include <cmath>

namespace traffic {

using detail::flat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns are drawn as curves of this many segments.
constexpr int kTurnSegments = 6;
// Headings closer than this (the cosine of the angle between them) go straight on; further
// apart than its negative, a lane out goes back the way the lane in came.
constexpr float kStraight = 0.95f, kBack = -0.7f;

Vec2 unit(Vec2 v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec2(0, 1);
}

// The heading of a lane at its end (or its start).
Vec2 headingAt(const Lane& lane, bool end) {
    const auto& p = lane.points;
    return end ? unit(flat(p[p.size() - 1] - p[p.size() - 2])) : unit(flat(p[1] - p[0]));
}

// A curve from `from` (heading `a`) to `to` (arriving heading `b`), bent about the corner where
// the two headings' lines meet.
std::vector<Vec3> turn(const Vec3& from, Vec2 a, const Vec3& to, Vec2 b) {
    const Vec2 p = flat(from), q = flat(to);
    const float cross = a.x * b.y - a.y * b.x;
    Vec2 corner = (p + q) * 0.5f;
    if (std::abs(cross) > 1e-3f) {
        const Vec2 w = q - p;
        const float t = (w.x * b.y - w.y * b.x) / cross;
        if (t > 0) corner = p + a * t;
    }
    std::vector<Vec3> points;
    for (int i = 0; i <= kTurnSegments; ++i) {
        const float t = static_cast<float>(i) / kTurnSegments;
        const Vec2 xz = (1 - t) * (1 - t) * p + 2 * (1 - t) * t * corner + t * t * q;
        points.emplace_back(xz.x, from.y + (to.y - from.y) * t, xz.y);
    }
    return points;
}

} // namespace

std::vector<TrafficLight*> joinJunction(engine::Scene& scene, RoadNetwork& roads,
                                        std::span<const int> in, std::span<const int> out,
                                        const JunctionSettings& settings) {
    const int count = static_cast<int>(roads.lanes.size());
    auto usable = [&](int lane) {
        return lane >= 0 && lane < count &&
               roads.lanes[static_cast<size_t>(lane)].points.size() >= 2;
    };
    std::vector<TrafficLight*> lights;
    Vec2 firstAxis(0);
    for (int from : in) {
        if (!usable(from)) continue;
        // Copied: adding lanes may move the network's lanes.
        const Lane arriving = roads.lanes[static_cast<size_t>(from)];
        const Vec3 end = arriving.points.back();
        const Vec2 a = headingAt(arriving, true);
        for (int to : out) {
            if (!usable(to)) continue;
            const Lane& leaving = roads.lanes[static_cast<size_t>(to)];
            const Vec2 b = headingAt(leaving, false);
            const float along = glm::dot(a, b);
            if (along < kBack) continue;
            const Vec3 start = leaving.points.front();
            const bool straight = along > kStraight;
            const int through = roads.addLane(
                straight ? std::vector<Vec3>{end, start} : turn(end, a, start, b),
                straight ? std::min(arriving.speed, leaving.speed) : settings.turnSpeed);
            roads.connect(from, through);
            roads.connect(through, to);
        }
        if (!settings.lights) continue;

        // The directions along the first lane's axis take turns with those across it.
        if (lights.empty()) firstAxis = a;
        const bool across = std::abs(glm::dot(a, firstAxis)) < std::sqrt(0.5f);
        const Vec2 right(a.y, -a.x);
        const Vec3 post = end + Vec3(right.x, 0, right.y) * settings.postSide;
        TrafficLight& light =
            buildTrafficLight(scene, settings.name + "_" + std::to_string(lights.size() + 1), post,
                              -Vec3(a.x, 0, a.y));
        const float half = settings.greenSeconds + settings.amberSeconds + settings.allRedSeconds;
        light.greenSeconds = settings.greenSeconds;
        light.amberSeconds = settings.amberSeconds;
        light.redSeconds = half + settings.allRedSeconds;
        light.offsetSeconds = settings.offsetSeconds - (across ? half : 0);
        roads.lanes[static_cast<size_t>(from)].light = &light.gameObject();
        lights.push_back(&light);
    }
    return lights;
}

} // namespace traffic
