#pragma once
// Draws the 3D part of a frame. With a sun, first the sun's shadow map of the opaque lit
// things near the first camera; then for each camera in turn its viewport, cleared as the
// camera asks (under a sun, a clearing camera shows the sky: its background colour at the
// top, a paler horizon, the sun's disc where the light comes from), then the opaque queue
// (grouped by material), the transparent queue back to front, and the particles as
// camera-facing billboards. Far things fade into the horizon's colour.
//
// Faces: our meshes wind their triangles so that cross(b - a, c - a) points out of the front
// (Mesh::recalculateNormals). Seen through the mirrored OpenGL view that is clockwise on
// screen, so clockwise is the front face; double-sided materials are not culled at all.

#include <app/window/EdgeSmoother.h>
#include <app/window/MeshCache.h>
#include <app/window/ShaderProgram.h>
#include <app/window/ShadowFit.h>
#include <app/window/TextureCache.h>
#include <engine/render/RenderFrame.h>

#include <vector>

namespace app::window {

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool init(const std::string& shaderHeader, std::string& error);
    void draw(const engine::RenderFrame& frame, MeshCache& meshes, TextureCache& textures);
    // Draw calls of the last frame (the benchmark reports them).
    int drawCalls() const { return m_drawCalls; }
    // The sun's shadows (on by default); without them the sun lights everything it faces.
    void setShadows(bool on) { m_shadows = on; }
    bool shadows() const { return m_shadows; }
    // Smoothing of the scene's edges by a pass over the finished picture (off by default): for
    // a window without multisampled buffers.
    void setSmoothEdges(bool on) { m_smoothEdges = on; }
    bool smoothEdges() const { return m_smoothEdges; }

private:
    struct Uniforms {
        GLint model, viewProjection, normalMatrix, uvScale, color, texture, lit, sunDirection,
            sunColor, ambient, pointCount, pointPositionRange, pointColor, cameraPosition, fog,
            shadowMatrix, shadowMap, shadowTexel, shadowOffset;
    };
    struct SkyUniforms {
        GLint inverseViewProjection, zenith, horizon, toSun, sunColor;
    };
    struct Sky {
        engine::Vec3 zenith, horizon;
    };
    bool initShadowMap();
    void drawShadowMap(const engine::RenderFrame& frame, MeshCache& meshes);
    // Whether a mesh drawn at `world` can cast into this frame's shadow map.
    bool reachesShadowMap(const GpuMesh& mesh, const engine::Mat4& world) const;
    void drawSky(const engine::CameraView& camera, const engine::RenderFrame& frame,
                 const Sky& sky);
    void drawCamera(const engine::CameraView& camera, const engine::RenderFrame& frame,
                    MeshCache& meshes, TextureCache& textures);
    void drawItem(const engine::DrawItem& item, MeshCache& meshes, TextureCache& textures);
    void drawParticles(const engine::CameraView& camera, const engine::RenderFrame& frame,
                       TextureCache& textures);

    ShaderProgram m_program, m_skyProgram, m_shadowProgram;
    Uniforms m_u{};
    SkyUniforms m_sky{};
    GLint m_shadowModel = -1, m_shadowViewProjection = -1;
    GLuint m_shadowTexture = 0, m_shadowFramebuffer = 0, m_emptyVao = 0;
    ShadowView m_shadowView;
    bool m_shadows = true;
    bool m_smoothEdges = false;
    EdgeSmoother m_edges;
    GLuint m_target = 0;     // the framebuffer the cameras draw into this frame
    bool m_shadowed = false; // this frame has a shadow map
    GLuint m_particleVao = 0, m_particleVbo = 0;
    engine::TexturePtr m_softDot;
    std::vector<size_t> m_opaque, m_transparent;
    std::vector<float> m_particleData;
    int m_drawCalls = 0;
};

} // namespace app::window
