/*
 * Turns a paint list into triangles of one vertex format and draws them in list order. `draw`
 * clears the vertex and batch lists, sends each visible command through `addBox` or `addText`,
 * uploads all the vertices together and then makes one call per batch. `startBatch` must run
 * before `quad`, which adds its vertices to the last batch. `init` has to succeed before the first
 * `draw`.
 */
#include <app/window/PaintRenderer.h>
#include <app/window/PaintShaders.h>
#include <app/window/TextLayout.h>

#include <algorithm>

namespace app::window {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

namespace {

// The sum of the attribute sizes in `init`, 2+2+4+2+3+1. The order of the values written in `quad`
// must match as well.
constexpr int kPaintFloatsPerVertex = 14;
// The fragment shader tells these apart by the limits 0.5 and 1.5.
constexpr float kSolid = 0, kText = 1, kTextured = 2;

bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

PaintRenderer::~PaintRenderer() {
    if (m_fontTexture) glDeleteTextures(1, &m_fontTexture);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool PaintRenderer::init(const std::string& header, std::shared_ptr<const FontAtlas> font,
                         std::string& error) {
    // Built before any buffers, so a failure here leaves none behind.
    if (!m_program.build(header, shaders::kPaintVertex, shaders::kPaintFragment, error))
        return false;
    m_uScreen = m_program.uniform("u_screen");
    m_uImage = m_program.uniform("u_image");
    m_uFont = m_program.uniform("u_font");

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = kPaintFloatsPerVertex * sizeof(float);
    int offset = 0;
    GLuint index = 0;
    // The position in this list is the attribute location in the vertex shader.
    for (GLint size : {2, 2, 4, 2, 3, 1}) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += size;
        ++index;
    }
    glBindVertexArray(0);

    m_font = std::move(font);
    if (m_font) {
        glGenTextures(1, &m_fontTexture);
        glBindTexture(GL_TEXTURE_2D, m_fontTexture);
        // Rows hold one byte per pixel with no padding; GL's default alignment of 4 would skew an
        // atlas whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font->width(), m_font->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, m_font->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

void PaintRenderer::startBatch(GLuint image, const std::optional<Rect>& clip) {
    const auto first = static_cast<GLsizei>(m_vertices.size() / kPaintFloatsPerVertex);
    if (!m_batches.empty()) {
        Batch& last = m_batches.back();
        // A batch still without vertices, as after text that gave no glyphs, is taken over. Its
        // `first` is still right because nothing has been added since.
        if (last.count == 0) {
            last.image = image;
            last.clip = clip;
            return;
        }
        // Pictures only matter to textured boxes; 0 means the batch has none yet.
        if (sameClip(last.clip, clip) && (image == 0 || last.image == 0 || last.image == image)) {
            // The batch takes on the first picture it meets. A solid box, text, picture A and
            // another solid box share one batch; picture B then opens the next.
            if (image) last.image = image;
            return;
        }
    }
    m_batches.push_back({image, clip, first, 0});
}

void PaintRenderer::quad(const engine::Mat4& t, const Rect& r, const Rect& uv, Vec4 color,
                         Vec2 centre, float radius, Vec2 half, float mode) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    // Two triangles that share the diagonal from corner 0 to corner 2. Face culling is off in
    // `draw`, so a mirroring transform does not lose them.
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const Vec2 p = Vec2(t * Vec4(corners[k], 0, 1));
        const Vec2 local = corners[k] - centre;
        m_vertices.insert(m_vertices.end(),
                          {p.x, p.y, uvs[k].x, uvs[k].y, color.r, color.g, color.b, color.a,
                           local.x, local.y, half.x, half.y, radius, mode});
    }
    m_batches.back().count += 6;
}

void PaintRenderer::addBox(const engine::PaintCommand& c, GLuint image, float mode) {
    const Vec2 half(c.rect.width * 0.5f, c.rect.height * 0.5f);
    // A radius past half the shorter side is cut to it: a box of 100 by 20 asking for 30 gets 10,
    // which makes round ends.
    const float radius = std::clamp(c.cornerRadius, 0.0f, std::min(half.x, half.y));
    startBatch(image, c.clip);
    quad(c.transform, c.rect, c.uv, c.color, c.rect.center(), radius, half, mode);
}

void PaintRenderer::addText(const engine::PaintCommand& c) {
    if (!m_font || c.text.empty()) return;
    TextBlock block = layoutText(*m_font, c);
    // Text samples the font from its own unit, so it passes no picture and can join a batch that
    // has one.
    startBatch(0, c.clip);
    for (const GlyphQuad& g : block.glyphs)
        quad(c.transform, g.rect, g.uv, c.color, g.rect.center(), 0, Vec2(0), kText);
}

void PaintRenderer::draw(const engine::PaintList& paint, int width, int height,
                         TextureCache& textures) {
    // Reset before the early returns, so an empty frame counts zero calls.
    m_drawCalls = 0;
    if (paint.empty() || width <= 0 || height <= 0) return;
    m_vertices.clear();
    m_batches.clear();
    for (const auto& c : paint.commands()) {
        if (c.color.a <= 0) continue;
        if (c.kind == engine::PaintCommand::Kind::Text)
            addText(c);
        else if (c.texture)
            addBox(c, textures.get(c.texture), kTextured);
        else
            addBox(c, 0, kSolid);
    }
    if (m_vertices.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.use();
    glUniform2f(m_uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_uImage, 0);
    glUniform1i(m_uFont, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture ? m_fontTexture : textures.white());
    // Unit 0 is left active because the batch loop binds its pictures there.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)),
                 m_vertices.data(), GL_STREAM_DRAW);
    for (const Batch& b : m_batches) {
        if (b.count == 0) continue;
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            const Rect& r = *b.clip;
            // GL measures the scissor from the bottom of the screen. With a height of 600, a clip
            // at y 100 that is 50 high ends at 150 and starts at 450 here. The command's transform
            // does not move the clip.
            glScissor(static_cast<GLint>(r.x),
                      static_cast<GLint>(static_cast<float>(height) - r.yMax()),
                      static_cast<GLsizei>(std::max(0.0f, r.width)),
                      static_cast<GLsizei>(std::max(0.0f, r.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Solid boxes and text ignore this picture, so white merely fills the unit.
        glBindTexture(GL_TEXTURE_2D, b.image ? b.image : textures.white());
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++m_drawCalls;
    }
    // A scissor or a closed depth mask left behind would also limit the next glClear. Depth
    // testing and face culling stay off on return.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace app::window
