#pragma once
// The OpenGL back end of the engine's render system: the 3D scene of each camera, then the
// flat layer of interfaces and ads over the whole screen. Needs a current GL context.

#include <app/window/MeshCache.h>
#include <app/window/PaintRenderer.h>
#include <app/window/SceneRenderer.h>
#include <app/window/TextureCache.h>
#include <engine/render/RenderBackend.h>

#include <memory>
#include <string>

namespace app::window {

class GLRenderer final : public engine::RenderBackend {
public:
    // Null, with `error` set, when the shaders do not build. A missing font only loses text
    // (reported in `warning`).
    static std::unique_ptr<GLRenderer> create(const std::string& shaderHeader, std::string& error,
                                              std::string& warning);

    void draw(const engine::RenderFrame& frame) override;

    int drawCalls() const { return m_scene.drawCalls() + m_paint.drawCalls(); }
    void setShadows(bool on) { m_scene.setShadows(on); }
    // For a window without multisampled buffers (Window::samples() of 0).
    void setSmoothEdges(bool on) { m_scene.setSmoothEdges(on); }
    const MeshCache& meshes() const { return m_meshes; }
    const TextureCache& textures() const { return m_textures; }

private:
    GLRenderer() = default;

    MeshCache m_meshes;
    TextureCache m_textures;
    SceneRenderer m_scene;
    PaintRenderer m_paint;
    int m_framesSinceCollect = 0;
};

} // namespace app::window
