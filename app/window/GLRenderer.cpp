/*
 * Builds the scene and paint renderers, then runs both for each frame with one texture cache
 * shared between them. Every 120 draws it also sweeps the mesh and texture caches.
 */
#include <app/window/FontAtlas.h>
#include <app/window/GLRenderer.h>

namespace app::window {

namespace {

// Unused GPU copies are looked for now and then, not every frame.
constexpr int kCollectEvery = 120;

} // namespace

std::unique_ptr<GLRenderer> GLRenderer::create(const std::string& header, std::string& error,
                                               std::string& warning) {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    if (!r->m_scene.init(header, error)) return nullptr;
    std::string fontError;
    std::shared_ptr<const FontAtlas> font = FontAtlas::load(fontError);
    if (!font) warning = fontError;
    if (!r->m_paint.init(header, std::move(font), error)) return nullptr;
    return r;
}

void GLRenderer::draw(const engine::RenderFrame& frame) {
    m_scene.draw(frame, m_meshes, m_textures);
    // Paint blends with depth testing off, so it has to follow the scene to land on top of it.
    m_paint.draw(frame.overlay, frame.width, frame.height, m_textures);
    if (++m_framesSinceCollect >= kCollectEvery) {
        m_framesSinceCollect = 0;
        m_meshes.collect();
        m_textures.collect();
    }
}

} // namespace app::window
