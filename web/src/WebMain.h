#pragma once
// What the browser's front end shares between its entry point and the calls the page makes.

#include <app/window/PlayWindow.h>

namespace web {

// The running game, or null before it opened and after it quit.
app::window::PlayWindow* game();

// Presses the game has seen since it started: touches that began and mouse button presses.
int pressesSeen();

} // namespace web
