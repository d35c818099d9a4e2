#include <app/autopilot/TrafficAhead.h>
#include <engine/physics/Rigidbody.h>

namespace app::autopilot {

namespace {

// Slower than this (m/s) a body stands.
constexpr float kMoving = 0.3f;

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
        // Cheap test first: most of the level's bodies are far away.
        const engine::Vec3 p = o.transform().position();
        if (flatDistance(p, here) > view.range + view.halfWidth) continue;
        if (&o == &self || o.transform().isChildOf(self.transform())) continue;
        // A body at rest that is not driven along by the traffic is a prop.
        const float speed = glm::length(body->velocity());
        if (!body->isKinematic && !(speed > kMoving)) continue;
        const bool standing = speed <= kMoving;
        if (&o == passing && standing) continue;
        float offset = 0;
        const float s = path.project(p, along, offset);
        if (s <= along || s > along + view.range || offset > view.halfWidth) continue;
        if (!nearest || s < nearest->at) nearest = InTheWay{s, &body->gameObject(), standing};
    }
    return nearest;
}

} // namespace app::autopilot
