#include <app/autopilot/Hazards.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

namespace {

constexpr std::string_view kOilBarrelTag = "oilbarrel";
constexpr std::string_view kExplosive = "ExplosiveScript";
// The side step builds up over this distance before a hazard and eases off after it.
constexpr float kLeadIn = 22, kLeadOut = 10;
// And stays in full over this much either side of it.
constexpr float kAlongside = 7;
// Hazards farther ahead than this along the path are left for later.
constexpr float kWatch = 60;

} // namespace

void Hazards::survey() {
    const engine::Engine& engine = engine::Engine::current();
    const auto& found = m_found.get(engine, [&] {
        std::vector<engine::Object*> props = engine.findAllWithTag(kOilBarrelTag);
        for (engine::Behaviour* b : engine.findObjectsOfType<engine::Behaviour>())
            if (b->typeName() == kExplosive) props.push_back(&b->gameObject());
        return props;
    });
    m_props.clear();
    for (engine::Object* o : found)
        m_props.emplace_back(o);
}

float Hazards::sideStep(const Path& path, float along, float s) const {
    float step = 0;
    const engine::Vec3 here = path.at(along);
    auto consider = [&](const engine::Object* prop, float clearance) {
        if (!prop || !prop->activeInHierarchy()) return;
        const engine::Vec3 p = prop->transform().position();
        if (flatDistance(p, here) > kWatch + clearance) return;
        float offset = 0;
        const float at = path.project(p, along, offset);
        if (offset >= clearance || at < along - kLeadOut || at > along + kWatch) return;
        // Which side of the line it stands: the bus passes on the other.
        const float side = glm::dot(p - path.at(at), rightOf(path.direction(at)));
        const float need = (clearance - offset) * (side > 0 ? -1.0f : 1.0f);
        const float d = s - at;
        float weight = 1;
        if (d < -kAlongside) weight = std::max(0.0f, 1 + (d + kAlongside) / kLeadIn);
        if (d > kAlongside) weight = std::max(0.0f, 1 - (d - kAlongside) / kLeadOut);
        if (std::fabs(need * weight) > std::fabs(step)) step = need * weight;
    };
    for (const auto& prop : m_props)
        consider(prop.get(), kHazardClearance);
    consider(m_passing.get(), kPassingClearance);
    return step;
}

} // namespace app::autopilot
