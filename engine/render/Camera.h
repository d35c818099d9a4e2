#pragma once
// A camera: where the scene is seen from. It looks along its object's forward (+z) axis.
// Screen positions are touch pixels (origin bottom left, y up) of the whole screen; the
// viewport is a part of the screen in 0..1 units.

#include <engine/core/Core.h>

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;           // cameras draw in increasing depth
    Rect viewport{0, 0, 1, 1}; // x, y from the bottom left, in 0..1 of the screen
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColor = true; // false: only depth is cleared (an overlay camera)

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> allEnabled();

    // Pixel rectangle of the viewport on a screen of the given size.
    Rect pixelRect(int screenWidth, int screenHeight) const;
    float aspect(int screenWidth, int screenHeight) const;

    // OpenGL-style matrices (the view looks down -z).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    // x, y in touch pixels; z the distance in front of the camera (negative: behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point at touch pixel (x, y) and distance z in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // The ray from the camera through touch pixel `screen`.
    Ray screenPointToRay(Vec2 screen) const;

    void reflect(FieldVisitor& v) override {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
    }
};

} // namespace engine
