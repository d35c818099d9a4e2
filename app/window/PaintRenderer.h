#pragma once
// Draws a paint list over the whole screen, back to front. Consecutive commands share one
// draw call unless a picture or a clipping rectangle changes.

#include <app/window/FontAtlas.h>
#include <app/window/ShaderProgram.h>
#include <app/window/TextureCache.h>
#include <engine/render/PaintList.h>

#include <memory>
#include <optional>
#include <vector>

namespace app::window {

class PaintRenderer {
public:
    PaintRenderer() = default;
    PaintRenderer(const PaintRenderer&) = delete;
    PaintRenderer& operator=(const PaintRenderer&) = delete;
    ~PaintRenderer();

    // `font` may be null (no font found): text is then left out, boxes still draw.
    bool init(const std::string& shaderHeader, std::shared_ptr<const FontAtlas> font,
              std::string& error);
    void draw(const engine::PaintList& paint, int width, int height, TextureCache& textures);
    int drawCalls() const { return m_drawCalls; }

private:
    struct Batch {
        GLuint image;
        std::optional<engine::Rect> clip;
        GLsizei first, count;
    };
    void addBox(const engine::PaintCommand& c, GLuint image, float mode);
    void addText(const engine::PaintCommand& c);
    void quad(const engine::Mat4& transform, const engine::Rect& r, const engine::Rect& uv,
              engine::Vec4 color, engine::Vec2 centre, float radius, engine::Vec2 half, float mode);
    void startBatch(GLuint image, const std::optional<engine::Rect>& clip);

    ShaderProgram m_program;
    GLint m_uScreen = -1, m_uImage = -1, m_uFont = -1;
    GLuint m_vao = 0, m_vbo = 0, m_fontTexture = 0;
    std::shared_ptr<const FontAtlas> m_font;
    std::vector<float> m_vertices;
    std::vector<Batch> m_batches;
    int m_drawCalls = 0;
};

} // namespace app::window
