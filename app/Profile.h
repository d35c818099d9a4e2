#pragma once
// The runner's --profile report: where the frame time went over the run, printed at exit.

#include <engine/core/Engine.h>

#include <string>

namespace app {

// Switches the engine's frame profile and the physics step's timing on.
void startProfiling(engine::Engine& engine);

// Frames and time per frame, then the physics step with its split, the game's components by
// class and hook, the systems by hook (drawing among them when there is a window) and the
// engine's own phases; each line in microseconds per frame and as a share of the frame.
std::string profileReport(engine::Engine& engine);

} // namespace app
