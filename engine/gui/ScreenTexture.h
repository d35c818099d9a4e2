#pragma once
// A picture drawn flat over the scene, such as a pedal or the gear button: its rectangle is
// a point on the screen (the anchor, 0..1 of the screen's width and height from the bottom
// left) plus a pixel inset (x, y, width, height in screen pixels from that point, y upwards),
// so the scene can pin it to a corner and the code can size it from the screen.
//
// The window draws every active, enabled element with a picture, in the order their objects
// were created, before the immediate-mode GUI: they come first in GuiSystem::commands(), as
// ScreenTexture commands with their rectangle already turned into GUI pixels.

#include <engine/core/Core.h>
#include <engine/render/Texture.h>

namespace engine {

class ScreenTexture : public Behaviour {
public:
    TexturePtr texture;
    Vec4 color{1}; // multiplies the picture's texels
    Vec2 anchor{0};
    Rect pixelInset;

    // Where it sits, in touch pixels (origin bottom left, y up), on the current screen or on
    // one of the given size.
    Rect screenRect() const;
    Rect screenRect(int screenWidth, int screenHeight) const;
    // The same rectangle in GUI pixels (origin top left, y down), as the window paints it.
    Rect guiRect(int screenWidth, int screenHeight) const;

    // Whether a point in touch pixels lies on the element: its left and bottom edges belong to
    // it, its right and top edges to whatever lies beyond, so two elements that meet never
    // both take a touch. A rectangle without area takes none. Only the shape counts, not
    // whether the element is showing.
    bool hitTest(Vec2 screenPoint) const;

    void reflect(FieldVisitor& v) override {
        v("texture", texture);
        v("color", color);
        v("anchor", anchor);
        v("pixelInset.x", pixelInset.x);
        v("pixelInset.y", pixelInset.y);
        v("pixelInset.width", pixelInset.width);
        v("pixelInset.height", pixelInset.height);
    }
};

} // namespace engine
