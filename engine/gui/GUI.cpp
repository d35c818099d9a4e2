/*
 * Passes each immediate-mode call on to the GuiSystem whose pass is running, which does the
 * drawing and click handling. The system is looked up anew on every call, and an empty style is
 * replaced by the standard skin's before it is handed over.
 */
#include <engine/gui/GUI.h>
#include <engine/gui/GuiSystem.h>

namespace engine {

Mat4 GUI::matrix() {
    GuiSystem* g = GuiSystem::inPass();
    // The identity outside a pass keeps callers that multiply onto the current matrix working.
    return g ? g->matrix() : Mat4(1);
}

void GUI::setMatrix(const Mat4& m) {
    if (GuiSystem* g = GuiSystem::inPass()) g->setMatrix(m);
}

void GUI::box(const Rect& r, std::string_view text, GUIStyleRef style) {
    if (GuiSystem* g = GuiSystem::inPass())
        g->draw(GuiCommandKind::Box, r, text, style.orElse(GUISkin::standard().box));
}

bool GUI::button(const Rect& r, std::string_view text, GUIStyleRef style) {
    GuiSystem* g = GuiSystem::inPass();
    // Outside a pass the && stops before the call, so the button reads as not clicked.
    return g && g->button(r, text, style.orElse(GUISkin::standard().button));
}

void GUI::label(const Rect& r, std::string_view text, GUIStyleRef style) {
    if (GuiSystem* g = GuiSystem::inPass())
        g->draw(GuiCommandKind::Label, r, text, style.orElse(GUISkin::standard().label));
}

void GUI::textArea(const Rect& r, std::string_view text, GUIStyleRef style) {
    if (GuiSystem* g = GuiSystem::inPass())
        g->draw(GuiCommandKind::TextArea, r, text, style.orElse(GUISkin::standard().textArea));
}

void GUI::drawTexture(const Rect& r, const TexturePtr& texture, Vec4 color) {
    if (GuiSystem* g = GuiSystem::inPass()) g->drawTexture(r, texture, color);
}

} // namespace engine
