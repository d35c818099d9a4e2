#include <content/places/PlaceKit.h>
#include <content/places/Ribbons.h>
#include <engine/physics/Physics.h>
#include <game/data/Scenes.h>
#include <game/stage/FinishLines.h>

#include <algorithm>
#include <string>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// The wall stands this far short of the finish, on the side the bus comes from.
constexpr float kShortOfFinish = 2.0f;
constexpr float kWallThickness = 1.0f;
// How far out beyond the level it reaches, and how far above the highest road.
constexpr float kReach = 500.0f;
constexpr float kAbove = 40.0f;
constexpr float kBelow = 80.0f;

void wall(engine::Scene& scene, int n, const Vec3& centre, const Vec3& size) {
    Object& o = scene.createObject("finishGate_" + std::to_string(n));
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().size = size;
}

} // namespace

void buildFinishGate(engine::Scene& scene, const RoadPlan& plan) {
    const std::string name(game::scenes::levelSceneName(plan.layout().sceneNumber));
    const CentreLine& line = plan.line(0);
    auto finished = [&](const Vec3& p) { return game::finishReached(name, p + Vec3(0, 0.1f, 0)); };
    float first = -1;
    for (float d = 0; d <= line.length() && first < 0; d += 0.5f)
        if (finished(line.pointAt(d))) first = d;
    if (first < 0) return; // a road without a finish needs no gate
    const Vec3 at = line.pointAt(first);

    // Which way the finish lies from there: along x or along z.
    int axis = -1;
    float towards = 1;
    for (int a : {0, 2})
        for (float s : {1.0f, -1.0f}) {
            Vec3 step(0);
            step[a] = 3 * s;
            if (finished(at + step) && !finished(at - step)) {
                axis = a;
                towards = s;
            }
        }
    if (axis < 0) return;
    const int other = 2 - axis;

    const float low = plan.lowest() - kBelow, high = plan.highest() + kAbove;
    // The road's land as wide as it is where it crosses the wall's plane.
    const float across = std::max(0.3f, std::abs(line.directionAt(first)[axis]));
    const float halfGap = (plan.layout().roads[0].land + 2) / across;
    const float plane = at[axis] - towards * (kShortOfFinish + kWallThickness / 2);
    auto box = [&](float from, float to, float bottom, float top) {
        Vec3 centre, size;
        centre[axis] = plane;
        size[axis] = kWallThickness;
        centre[other] = (from + to) / 2;
        size[other] = to - from;
        centre.y = (bottom + top) / 2;
        size.y = top - bottom;
        return std::pair{centre, size};
    };
    // Either side of the road's land, from the floor below to well above; and under the land
    // itself, so nothing reaches the finish from below the road.
    const float q = at[other];
    int n = 0;
    for (auto [c, s] : {box(q - halfGap - kReach, q - halfGap, low, high),
                        box(q + halfGap, q + halfGap + kReach, low, high),
                        box(q - halfGap, q + halfGap, low, at.y - kLandBelowRoad - 5)})
        wall(scene, ++n, c, s);
}

} // namespace content::places
