#pragma once
// Where an interface element sits, in GUI pixels (origin top left, y down): its corners are
// anchors in the parent's rectangle (0..1) plus offsets in the canvas's reference pixels.

#include <engine/core/Core.h>

namespace engine {

class Canvas;

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    Vec2 offsetMin{-80, -20}, offsetMax{80, 20};

    // A box of `size` reference pixels whose centre is at `anchor` of the parent, moved by
    // `offset`.
    UIRect& place(Vec2 anchor, Vec2 size, Vec2 offset = Vec2(0));
    // Corners at anchors `lo` and `hi` of the parent, moved by the offsets: an element that
    // stretches with the screen along the axes whose anchors differ.
    UIRect& stretch(Vec2 lo, Vec2 hi, Vec2 offsetLo, Vec2 offsetHi);
    // Fills the parent, less `inset` reference pixels on each side.
    UIRect& fill(float inset = 0);

    // The rectangle on the current screen, in GUI pixels.
    Rect screenRect() const;
    Rect screenRect(int screenWidth, int screenHeight) const;
    // The canvas this element belongs to (on this object or above it).
    Canvas* canvas() const;

    void reflect(FieldVisitor& v) override {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("offsetMin", offsetMin);
        v("offsetMax", offsetMax);
    }
};

} // namespace engine
