/*
 * Picks the cameras to draw with and converts between world space and screen pixels. The
 * viewport's pixel rectangle feeds the aspect ratio, which shapes both the projection and the
 * rays, so the two directions of conversion share one geometry. Both conversions read the screen
 * size at the time of the call, whereas the projection takes its aspect from the caller.
 */
#include <engine/render/Camera.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main() {
    for (Object* o : findGameObjectsWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allEnabled() {
    std::vector<Camera*> out;
    for (Camera* c : Engine::current().active<Camera>())
        out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which the engine lists them.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect(int w, int h) const {
    return {viewport.x * static_cast<float>(w), viewport.y * static_cast<float>(h),
            viewport.width * static_cast<float>(w), viewport.height * static_cast<float>(h)};
}

float Camera::aspect(int w, int h) const {
    Rect r = pixelRect(w, h);
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation enter, so the object's scale does not stretch the view.
    Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Our forward is +z; OpenGL's view looks down -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const int w = Screen::width(), h = Screen::height();
    Rect px = pixelRect(w, h);
    Vec4 view = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(aspect(w, h)) * view;
    float distance = -view.z;
    // In a perspective projection w is the distance ahead, so a point in the camera's own plane
    // has no screen position; the viewport's centre stands in for it.
    if (std::abs(clip.w) < 1e-12f) return {px.center(), distance};
    Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return {px.x + (ndc.x * 0.5f + 0.5f) * px.width, px.y + (ndc.y * 0.5f + 0.5f) * px.height,
            distance};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    Ray r = screenPointToRay(Vec2(screen));
    // The ray's direction has unit length; scale so that the point lies at depth z.
    float along = glm::dot(r.direction, transform().forward());
    return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const int w = Screen::width(), h = Screen::height();
    Rect px = pixelRect(w, h);
    // Maps the viewport to -1..1: with a full viewport 800 pixels wide, x = 600 gives 600 / 800 *
    // 2 - 1 = 0.5.
    Vec2 ndc((screen.x - px.x) / px.width * 2 - 1, (screen.y - px.y) / px.height * 2 - 1);
    float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    Vec3 local(ndc.x * tanHalf * aspect(w, h), ndc.y * tanHalf, 1);
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

} // namespace engine
