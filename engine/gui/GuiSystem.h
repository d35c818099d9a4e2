#pragma once
// The immediate-mode GUI at run time. Each frame, just before the onGUI passes, it resets the
// GUI transform to the identity, clears last frame's commands, records the screen texture
// elements and latches the pointers for the buttons; during the passes the GUI calls record
// into it; after them, presses and releases are settled. The window paints `commands()` after
// the scene and the retained interface; headless runs leave them to be cleared.

#include <engine/core/System.h>
#include <engine/gui/GuiCommand.h>
#include <engine/gui/GuiPointers.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScreenTexture;

class GuiSystem final : public System {
public:
    ~GuiSystem() override;

    // This frame's drawing, back to front (see GuiCommand.h); valid until the next frame.
    const std::vector<GuiCommand>& commands() const { return m_commands; }
    std::string_view text(const GuiCommand& c) const {
        return std::string_view(m_text).substr(c.textOffset, c.textLength);
    }
    // The screen texture elements that draw now (active and enabled, with a picture), in
    // drawing order: the order their objects were created.
    std::vector<ScreenTexture*> screenTextures() const;

    // The system whose GUI pass is running, or null outside the passes.
    static GuiSystem* inPass() { return s_inPass; }

    // --- The GUI calls of the running pass (through GUI and GUIUtility) ---
    const Mat4& matrix() const { return m_matrix; }
    void setMatrix(const Mat4& m);
    void draw(GuiCommandKind kind, const Rect& rect, std::string_view text, const GUIStyle& style);
    bool button(const Rect& rect, std::string_view text, const GUIStyle& style);
    void drawTexture(const Rect& rect, const TexturePtr& texture, Vec4 color);

    void render() override;
    void afterGUI() override;
    void sceneUnloading(Scene&) override;

private:
    GuiCommand& record(GuiCommandKind kind, const Rect& rect);
    void setText(GuiCommand& c, std::string_view text, const GUIStyle& style,
                 GUIControlState state);
    // Screen GUI pixels to the current GUI coordinates; null when the transform is flat.
    const Mat4* inverse();

    static inline GuiSystem* s_inPass = nullptr;

    std::vector<GuiCommand> m_commands;
    std::string m_text;
    Mat4 m_matrix{1};
    Mat4 m_inverse{1};
    bool m_inverseKnown = false;
    bool m_invertible = true;
    int m_buttonCount = 0;
    GuiPointers m_pointers;
};

} // namespace engine
