#pragma once
// The props a good driver keeps the bus away from: oil barrels and explosives. The driver
// swings out round those in its path, back to its line once past.

#include <app/autopilot/Path.h>
#include <engine/core/Core.h>

#include <vector>

namespace app::autopilot {

class Hazards {
public:
    // Looks for them again (they are few and fixed, so now and then is enough).
    void survey();
    // How far (metres, positive to the right) the bus should stand off its path at `s` to pass
    // the hazards near it with room to spare.
    float sideStep(const Path& path, float along, float s) const;

private:
    std::vector<engine::Ref<engine::Object>> m_props;
};

// Metres from a hazard's centre the bus's centre line keeps.
inline constexpr float kHazardClearance = 3.6f;

} // namespace app::autopilot
