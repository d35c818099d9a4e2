#pragma once
// Readable dumps for scripts: an object with its components and their fields (the runner's
// `print`), and the retained interface's layout on the screen (`layout`).

#include <engine/core/Object.h>

#include <iosfwd>

namespace app {

void printObject(engine::Object& object, std::ostream& out);

// The screen's size ("layout", "screen", width, height, apart by tabs), then every element the
// retained interface draws now, back to front, one line each, fields apart by tabs: "layout", its
// path of object names from its canvas ("Canvas/hudBar/timer"), its rectangle in GUI pixels (x y
// width height) on the screen of `width` by `height`, and for a text its size in pixels, 1 when
// bold, and the text itself.
void printLayout(int width, int height, std::ostream& out);

} // namespace app
