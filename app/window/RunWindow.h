#pragma once
// The window front end: the same game session and frame loop as the headless runner, shown
// in a window, heard through the sound card and played with mouse, touch and keys.
//
// Interactive play steps the engine with the real frame time (clamped, so a stall does not
// throw the bus across the map) and stands still while the player is away (FrameLoop). A
// scenario script, --frames and --screenshot step it with --dt instead, like the headless
// runner, so their pictures come out the same every time; they run on out of focus too.

#include <app/Options.h>

namespace app {

// Whether a window can open here: a display server is named in the environment, or SDL has
// been told which video driver to use (SDL_VIDEODRIVER, e.g. "offscreen").
bool displayAvailable();

int runWindow(const Options& options);

} // namespace app
