/*
 * Records one frame's GUI drawing as a list of commands and answers button clicks along the way.
 * render empties the stores, records the screen textures and latches the pointers; the draw calls
 * then append commands under the current matrix; afterGUI settles the presses and ends the pass.
 */
#include <engine/core/Engine.h>
#include <engine/gui/GuiSystem.h>
#include <engine/gui/ScreenTexture.h>

#include <cmath>

namespace engine {

GuiSystem::~GuiSystem() {
    if (s_inPass == this) s_inPass = nullptr;
}

std::vector<ScreenTexture*> GuiSystem::screenTextures() const {
    std::vector<ScreenTexture*> out;
    for (ScreenTexture* s : Engine::current().active<ScreenTexture>())
        if (s->texture) out.push_back(s);
    return out;
}

void GuiSystem::setMatrix(const Mat4& m) {
    m_matrix = m;
    m_inverseKnown = false;
}

const Mat4* GuiSystem::inverse() {
    if (!m_inverseKnown) {
        // GUI drawing is flat: only the x/y part of the transform and its translation count.
        const Mat4& m = m_matrix;
        const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        m_invertible = std::isfinite(det) && std::abs(det) > 1e-12f;
        if (m_invertible) {
            // Inverts the 2 by 2 part, then carries the translation back through it: with scale 2
            // and x translation 10, a is 0.5 and the new translation -5, so screen x 30 gives GUI
            // x 10.
            const float a = m[1][1] / det, b = -m[1][0] / det;
            const float c = -m[0][1] / det, d = m[0][0] / det;
            m_inverse = Mat4(1);
            m_inverse[0][0] = a;
            m_inverse[1][0] = b;
            m_inverse[0][1] = c;
            m_inverse[1][1] = d;
            m_inverse[3][0] = -(a * m[3][0] + b * m[3][1]);
            m_inverse[3][1] = -(c * m[3][0] + d * m[3][1]);
        }
        m_inverseKnown = true;
    }
    return m_invertible ? &m_inverse : nullptr;
}

// The returned reference points into m_commands and holds only until the next record.
GuiCommand& GuiSystem::record(GuiCommandKind kind, const Rect& rect) {
    GuiCommand& c = m_commands.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.matrix = m_matrix;
    return c;
}

void GuiSystem::setText(GuiCommand& c, std::string_view text, const GUIStyle& style,
                        GUIControlState state) {
    c.state = state;
    c.texture = style.background(state);
    c.border = style.border;
    c.textColor = style.state(state).textColor;
    c.fontSize = style.fontSize;
    c.alignment = style.alignment;
    c.wordWrap = style.wordWrap;
    c.padding = style.padding;
    // The offset is the store's length before appending: after 5 stored bytes, "Play" gets offset
    // 5 and length 4.
    c.textOffset = static_cast<std::uint32_t>(m_text.size());
    c.textLength = static_cast<std::uint32_t>(text.size());
    m_text.append(text);
}

void GuiSystem::draw(GuiCommandKind kind, const Rect& rect, std::string_view text,
                     const GUIStyle& style) {
    setText(record(kind, rect), text, style, GUIControlState::Normal);
}

bool GuiSystem::button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    GUIControlState state = GUIControlState::Normal;
    // The count rises with every call, clicked or not, and styles are compared by address, so a
    // click needs the same style object from press to release.
    const bool clicked = m_pointers.button(m_buttonCount++, &style, rect, inverse(), state);
    setText(record(GuiCommandKind::Button, rect), text, style, state);
    return clicked;
}

void GuiSystem::drawTexture(const Rect& rect, const TexturePtr& texture, Vec4 color) {
    if (!texture) return;
    GuiCommand& c = record(GuiCommandKind::Texture, rect);
    c.texture = texture;
    c.color = color;
}

void GuiSystem::render() {
    s_inPass = this;
    m_commands.clear();
    m_text.clear();
    // The identity must be in place before the screen textures below, since record copies
    // m_matrix.
    m_matrix = Mat4(1);
    m_inverseKnown = false;
    m_buttonCount = 0;

    const InputState& input = Engine::current().input();
    for (ScreenTexture* s : screenTextures()) {
        GuiCommand& c = record(GuiCommandKind::ScreenTexture,
                               s->guiRect(input.screenWidth(), input.screenHeight()));
        c.texture = s->texture;
        c.color = s->color;
    }
    m_pointers.latch(input);
}

void GuiSystem::afterGUI() {
    m_pointers.endPass();
    s_inPass = nullptr;
}

void GuiSystem::sceneUnloading(Scene&) {
    // Without this, a press held over the unload could click whichever button has the same number
    // and style afterwards.
    m_pointers.clear();
}

} // namespace engine
