#pragma once
// The fingers and the mouse held down on the screen this frame, and which on-screen control
// each of them presses: the topmost element of the retained interface under it, so a panel or
// button in front of a control keeps it from being pressed, and a control never takes a press
// that belongs to a button elsewhere.

#include <engine/core/Core.h>

#include <vector>

namespace vehicle {

struct ScreenPointer {
    static constexpr int kMouse = -1; // the mouse's id; fingers have their own
    int id;
    engine::Vec2 gui; // GUI pixels: origin top left, y down
};

// Every finger still on the screen and the mouse while its first button is held.
std::vector<ScreenPointer> heldPointers();

// Whether the topmost interface element at `gui` is `control` or lies below it.
bool pointerOn(const ScreenPointer& pointer, const engine::Object* control);

// The centre of an element's rectangle, in GUI pixels; false when it has none.
bool guiCentre(const engine::Object& element, engine::Vec2& centre);

} // namespace vehicle
