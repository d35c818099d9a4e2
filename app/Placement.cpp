#include <app/Placement.h>
#include <engine/physics/Physics.h>

#include <cmath>
#include <optional>

namespace app {

using namespace engine;

namespace {

// How far the vehicle's root sits above the ground when its wheels hang fully out and just
// touch it; null when it has no wheels.
std::optional<float> rideHeight(Object& vehicle) {
    std::optional<float> best;
    for (WheelCollider* w : vehicle.getComponentsInChildren<WheelCollider>(true)) {
        Vec3 local =
            vehicle.transform().inverseTransformPoint(w->transform().transformPoint(w->center));
        float h = -(local.y - w->suspensionDistance - w->radius);
        if (!best || h > *best) best = h;
    }
    return best;
}

bool belongsTo(const RaycastHit& hit, Object& vehicle) {
    const Transform* t = hit.transform ? hit.transform : &hit.collider->transform();
    return t->isChildOf(vehicle.transform());
}

// Upright: the same heading, no pitch or roll.
Quat upright(const Transform& t) {
    Vec3 f = t.forward();
    f.y = 0;
    if (glm::dot(f, f) < 1e-8f) return math::identity();
    return math::lookRotation(glm::normalize(f), math::kUp);
}

} // namespace

void placeObject(Object& object, const Vec3& position) {
    auto* body = object.getComponent<Rigidbody>();
    if (!body) {
        object.transform().setPosition(position);
        return;
    }
    Vec3 where = position;
    Quat rotation = object.transform().rotation();
    if (auto height = rideHeight(object)) {
        rotation = upright(object.transform());
        // Look for the ground from a little above the point, so a point on the road surface
        // still finds the road.
        Ray down{position + Vec3(0, 1, 0), Vec3(0, -1, 0)};
        for (auto& hit : Physics::raycastAll(down, Physics::kInfinity, QueryTriggers::Ignore)) {
            if (belongsTo(hit, object)) continue;
            where = hit.point + Vec3(0, *height + 0.02f, 0);
            break;
        }
    }
    body->placeAt(where, rotation);
}

} // namespace app
