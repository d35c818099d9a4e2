/*
 * Builds a quad once in start and reshapes it in update whenever its saved state no longer
 * matches. Both take the shape from cornerVertices, which reads the camera and the quad's
 * transform, so start stores both references before asking for corners. Update hands over the
 * picture first, then compares distance, place and turn with the values of the last rebuild. A
 * distance outside the clip planes ends the update before those values are saved, so the test runs
 * again on the next frame.
 */
#include <game/car/Backdrop.h>
#include <game/data/ObjectNames.h>

namespace game {

namespace {

// The squared length is compared, so 1e-10 means less than 0.00001 apart. Angles are compared as
// plain numbers: 0 and 360 count as different.
bool same(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

} // namespace

// The screen's corners seen at `distance`, in the quad's own space: bottom left, bottom right,
// top left, top right.
std::array<engine::Vec3, 4> Backdrop::cornerVertices() const {
    const engine::Camera* cam = m_camera.get();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    std::array<engine::Vec3, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 world = cam->screenToWorldPoint({corners[i], distance});
        // The corner is undone through the quad's present place, turn and scale, so the result
        // fits only as long as the quad then stays where it is under the camera.
        out[static_cast<size_t>(i)] = backdrop->transform().inverseTransformPoint(world);
    }
    return out;
}

void Backdrop::start() {
    m_camera = gameObject().getComponent<engine::Camera>();
    if (!m_camera) {
        engine::Debug::logError("Backdrop must be used on a camera!");
        // No quad has been made at this point, so an update that still came would return at its
        // first test.
        engine::destroy(*this);
        return;
    }
    engine::Object& quad = engine::createObject(std::string(names::kBackdrop));
    quad.addComponent<engine::MeshFilter>();
    auto& renderer = quad.addComponent<engine::MeshRenderer>();
    quad.transform().setParent(&transform(), true);
    renderer.setMaterial(engine::Material::fromSource(SHADER_CODE));
    m_renderer = &renderer;
    backdrop = &quad;

    mesh = std::make_shared<engine::Mesh>();
    const auto v = cornerVertices();
    mesh->vertices.assign(v.begin(), v.end());
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The indices follow the corner order of cornerVertices, as the uv list does. Both triangles
    // run clockwise on screen and share the diagonal from bottom left to top right; changing one
    // list alone would twist the picture.
    mesh->triangles = {1, 0, 3, 3, 0, 2};
    mesh->changed();
    quad.getComponent<engine::MeshFilter>()->mesh = mesh;
    // The picture comes with the first frame's update.
}

void Backdrop::update() {
    if (!backdrop || !mesh) return;
    engine::Camera* cam = m_camera.get();
    if (!cam) return;
    if (engine::Material* m = m_renderer ? m_renderer->material().get() : nullptr;
        m && m->getTexture("_MainTex") != image)
        m->setTexture("_MainTex", image);

    engine::Transform& quad = backdrop->transform();
    if (distance == prevDistance && same(quad.position(), prevPosition) &&
        same(quad.localEulerAngles(), prevRotation))
        return;
    if (distance > cam->farClipPlane) {
        engine::Debug::logError(
            "Backdrop's distance is further than the camera's far clip plane. Extend the "
            "camera's far clip plane or reduce the billboard's distance.");
        return;
    }
    if (distance < cam->nearClipPlane) {
        engine::Debug::logError(
            "Backdrop's distance is closer than the camera's near clip plane. Extend the "
            "distance or reduce the camera's near clip plane.");
        return;
    }
    // The direction scaled, not added to the camera's place: the vertices below are in the
    // quad's own space, so the quad fills the view wherever the object stands.
    quad.setPosition(transform().forward() * distance);
    // Taken after the move, because the corners are converted with the quad's current transform.
    const auto v = cornerVertices();
    mesh->vertices.assign(v.begin(), v.end());
    mesh->recalculateNormals();
    prevDistance = distance;
    // Read back from the transform, so the next comparison is between values that came the same
    // way; a camera that moves carries the quad along and so shows up as a difference.
    prevPosition = quad.position();
    prevRotation = quad.localEulerAngles();
}

} // namespace game
