#include <app/autopilot/TrafficAhead.h>
#include <engine/physics/Rigidbody.h>

namespace app::autopilot {

namespace {

// A body slower than this (m/s) that is not driven along by the traffic is a prop at rest.
constexpr float kMoving = 0.3f;

bool isTraffic(const engine::Rigidbody& body) {
    return body.isKinematic || glm::length(body.velocity()) > kMoving;
}

} // namespace

std::optional<InTheWay> trafficAhead(const Path& path, float along, const engine::Object& self,
                                     const LaneView& view, const engine::Object* passing) {
    if (path.empty()) return std::nullopt;
    std::optional<InTheWay> nearest;
    const engine::Vec3 here = path.at(along);
    // The bodies on active objects, in the order they were made, kept by the engine as they
    // come and go: asked every frame, so not searched for.
    for (engine::Rigidbody* body : engine::Engine::current().active<engine::Rigidbody>()) {
        const engine::Object& o = body->gameObject();
        if (&o == &self || o.transform().isChildOf(self.transform()) || !isTraffic(*body)) continue;
        const bool standing = glm::length(body->velocity()) <= kMoving;
        if (&o == passing && standing) continue;
        const engine::Vec3 p = o.transform().position();
        // Cheap test first: most of the level's bodies are far away.
        if (flatDistance(p, here) > view.range + view.halfWidth) continue;
        float offset = 0;
        const float s = path.project(p, along, offset);
        if (s <= along || s > along + view.range || offset > view.halfWidth) continue;
        if (!nearest || s < nearest->at) nearest = InTheWay{s, &body->gameObject(), standing};
    }
    return nearest;
}

} // namespace app::autopilot
