#include <app/autopilot/Path.h>
#include <app/autopilot/StandingPlace.h>
#include <game/bus/PickPoint.h>

namespace app::autopilot {

using engine::Vec3;

Vec3 standingPlace(const engine::Object& stop) {
    const Vec3 centre = stop.transform().position();
    const auto* point = stop.getComponent<game::PickPoint>();
    if (!point) return centre;
    // They wait side by side along the kerb: their middle lies straight across from the zone.
    Vec3 sum(0);
    int waiting = 0;
    for (const auto& civ : point->civ)
        if (civ && civ->activeInHierarchy()) {
            sum += civ->transform().position();
            ++waiting;
        }
    if (waiting == 0) return centre;
    Vec3 across = sum / static_cast<float>(waiting) - centre;
    across.y = 0;
    const float away = glm::length(across);
    if (away <= kBesidePassengers) return centre;
    return centre + across * ((away - kBesidePassengers) / away);
}

} // namespace app::autopilot
