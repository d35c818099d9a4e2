#pragma once
// How one level went under the autoplay, and the progress line that reports it.

#include <string>

namespace app::autopilot {

struct LevelResult {
    int level = 0;
    int pickUps = 0, pickUpsNeeded = 0;
    float fuelLeft = 0, fuelAtStart = 0; // seconds of game time
    float gameSeconds = 0;               // from the tap to start to the end
    bool complete = false;
    std::string why; // what ended a failed run
};

// "level 3: pick-ups 3/3, fuel 41/120 s left, 74.2 s of game time, complete"
std::string progressLine(const LevelResult& r);

} // namespace app::autopilot
