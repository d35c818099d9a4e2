/*
 * Puts one level's result into a single line of text, with fuel rounded to whole seconds and a
 * negative remainder shown as 0.
 */
#include <app/autopilot/LevelResult.h>

#include <fmt/format.h>

#include <cmath>

namespace app::autopilot {

std::string progressLine(const LevelResult& r) {
    return fmt::format("level {}: pick-ups {}/{}, fuel {}/{} s left, {:.1f} s of game time, {}",
                       r.level, r.pickUps, r.pickUpsNeeded, std::lround(std::max(r.fuelLeft, 0.0f)),
                       std::lround(r.fuelAtStart), r.gameSeconds,
                       r.complete ? "complete" : "failed (" + r.why + ")");
}

} // namespace app::autopilot
