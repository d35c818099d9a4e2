#pragma once
// The plain looks the immediate-mode controls fall back on when they are drawn without a
// style of their own (or with a style reference the scene left empty): dark translucent
// boxes and text areas, grey buttons that lighten under the mouse and darken when pressed,
// and bare white labels.

#include <engine/gui/GUIStyle.h>

namespace engine {

struct GUISkin {
    GUIStylePtr box;
    GUIStylePtr button;
    GUIStylePtr label;
    GUIStylePtr textArea;

    // The one skin of the process; its styles may be changed to restyle every control that
    // draws without a style.
    static const GUISkin& standard();
};

} // namespace engine
