#pragma once
// The props a good driver keeps the bus away from: oil barrels and explosives. The driver
// swings out round those in its path, back to its line once past.

#include <app/autopilot/Path.h>
#include <engine/core/Core.h>
#include <engine/core/KeptLookup.h>

#include <vector>

namespace app::autopilot {

class Hazards {
public:
    // Looks for them again (they are few and fixed, so now and then is enough).
    void survey();
    // A vehicle that stands in the bus's way and does not move off: passed like a hazard,
    // with room for its width; null: none.
    void pass(engine::Object* vehicle) { m_passing = vehicle; }
    engine::Object* passing() const { return m_passing.get(); }
    // How far (metres, positive to the right) the bus should stand off its path at `s` to pass
    // the hazards near it with room to spare.
    float sideStep(const Path& path, float along, float s) const;

private:
    // What the last survey found, kept until the engine's objects change: most surveys find
    // the same props as the one before.
    engine::KeptLookup<std::vector<engine::Object*>> m_found;
    std::vector<engine::Ref<engine::Object>> m_props;
    engine::Ref<engine::Object> m_passing;
};

// Metres from a hazard's centre the bus's centre line keeps.
inline constexpr float kHazardClearance = 3.6f;
// And from a vehicle's centre, as it passes one.
inline constexpr float kPassingClearance = 3.8f;

} // namespace app::autopilot
