#pragma once
// The headless front end: the game's frame loop with a fixed frame time and no window, driven
// by a scenario script, by the autopilot, or for a number of frames.

#include <app/Options.h>

namespace app {

int runHeadless(const Options& options);

} // namespace app
