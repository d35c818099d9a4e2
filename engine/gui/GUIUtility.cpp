#include <engine/gui/GUI.h>
#include <engine/input/Input.h>

#include <cmath>

namespace engine {

Mat4 GUIUtility::scaleMatrix(Vec2 scale) {
    Mat4 m(1);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

Mat4 GUIUtility::rotationAbout(float degrees, Vec2 pivot) {
    // With y pointing down, the usual turn from +x towards +y is clockwise on screen.
    const float a = degrees * math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    Mat4 m(1);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    // Keep the pivot where it is: p -> R (p - pivot) + pivot.
    m[3][0] = pivot.x - (c * pivot.x - s * pivot.y);
    m[3][1] = pivot.y - (s * pivot.x + c * pivot.y);
    return m;
}

void GUIUtility::rotateAroundPivot(float degrees, Vec2 pivot) {
    GUI::setMatrix(rotationAbout(degrees, pivot) * GUI::matrix());
}

void GUIUtility::scaleAroundPivot(Vec2 scale, Vec2 pivot) {
    Mat4 m = scaleMatrix(scale);
    m[3][0] = pivot.x * (1 - scale.x);
    m[3][1] = pivot.y * (1 - scale.y);
    GUI::setMatrix(m * GUI::matrix());
}

Vec2 GUIUtility::touchToGUIPixels(Vec2 touch) {
    return {touch.x, static_cast<float>(Screen::height()) - touch.y};
}

Vec2 GUIUtility::guiPixelsToTouch(Vec2 gui) {
    return {gui.x, static_cast<float>(Screen::height()) - gui.y};
}

} // namespace engine
