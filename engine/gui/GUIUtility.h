#pragma once
// Helpers for the GUI transform and for the two screen spaces: touch pixels (origin bottom
// left, y up: touches and the mouse) and GUI pixels (origin top left, y down: the GUI).

#include <engine/math/Math.h>

namespace engine {

struct GUIUtility {
    // Turns everything drawn after it by `degrees` about `pivot`; positive angles turn
    // clockwise on screen. The pivot is in screen GUI pixels and the turn happens on the
    // screen, after the current transform: under a stretched layout the picture still turns
    // rigidly about that screen point.
    static void rotateAroundPivot(float degrees, Vec2 pivot);
    // Scales everything drawn after it by `scale` about `pivot` (screen GUI pixels), on the
    // screen after the current transform.
    static void scaleAroundPivot(Vec2 scale, Vec2 pivot);

    // A transform that stretches GUI coordinates by `scale`, without translation or turn (a
    // 480 by 320 layout stretched to the screen is scale (width / 480, height / 320)).
    static Mat4 scaleMatrix(Vec2 scale);
    // A clockwise turn by `degrees` about `pivot`, in the space it is applied in.
    static Mat4 rotationAbout(float degrees, Vec2 pivot);

    // Between the two screen spaces, on the current screen.
    static Vec2 touchToGUIPixels(Vec2 touch);
    static Vec2 guiPixelsToTouch(Vec2 gui);
};

} // namespace engine
