#pragma once
// The immediate-mode GUI: screens that draw themselves anew in every onGUI pass.
//
//     void onGUI() override {
//         GUI::setMatrix(GUIUtility::scaleMatrix({Screen::width() / 480.0f,
//                                                 Screen::height() / 320.0f}));
//         GUI::box({250, 0, 180, 60}, "", cobaltrush);
//         if (GUI::button({0, 190, 105, 80}, "", start)) playClick();
//     }
//
// Rectangles are (x, y, width, height) in GUI coordinates, which the GUI transform maps to
// screen GUI pixels (origin top left, y down). The transform is the identity at the start of
// every pass. A button returns true in the pass in which a click on it completed: a pointer
// went down inside it and came up inside it (the whole rule is in GuiPointers.h).
//
// A style left empty (a null GUIStylePtr, or none given) draws with the standard skin's look
// for that kind of control. The calls do nothing outside the onGUI passes.

#include <engine/gui/GUISkin.h>
#include <engine/gui/GUIStyle.h>
#include <engine/gui/GUIUtility.h>
#include <engine/math/Math.h>
#include <engine/render/Texture.h>

#include <string_view>

namespace engine {

// A style as the GUI calls take it: a style, a style reference (which may be empty), or none.
class GUIStyleRef {
public:
    GUIStyleRef() = default;
    GUIStyleRef(const GUIStyle& s) : m_style(&s) {}
    GUIStyleRef(const GUIStylePtr& s) : m_style(s.get()) {}

    const GUIStyle& orElse(const GUIStylePtr& fallback) const {
        return m_style ? *m_style : *fallback;
    }

private:
    const GUIStyle* m_style = nullptr;
};

struct GUI {
    static Mat4 matrix();
    static void setMatrix(const Mat4& m);

    static void box(const Rect& r, std::string_view text = {}, GUIStyleRef style = {});
    static bool button(const Rect& r, std::string_view text = {}, GUIStyleRef style = {});
    static void label(const Rect& r, std::string_view text, GUIStyleRef style = {});
    static void textArea(const Rect& r, std::string_view text, GUIStyleRef style = {});
    // The picture stretched to fill the rectangle, its texels multiplied by `color`; nothing
    // without a picture.
    static void drawTexture(const Rect& r, const TexturePtr& texture, Vec4 color = Vec4(1));
};

} // namespace engine
