#pragma once
// The look of an immediate-mode control: a background picture and a text colour for each of
// its states, and how its text sits inside it. Styles are assets, so the menus and controls
// that draw with them list them among their fields, and the code may swap a state's picture
// (the sound switch and the forward/reverse toggle do) while the screen is showing.

#include <engine/core/Field.h>
#include <engine/render/Texture.h>

#include <memory>

namespace engine {

// Where text sits inside a control's rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Widths of the four sides of a rectangle, in GUI units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    // `r` made smaller by these widths.
    Rect shrink(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
    }
    bool operator==(const RectOffset&) const = default;
};

struct GUIStyleState {
    TexturePtr background; // none: no background is drawn
    Vec4 textColor{0, 0, 0, 1};
};

// The states a control is drawn in.
enum class GUIControlState { Normal, Hover, Active };

class GUIStyle : public Asset {
public:
    GUIStyleState normal;
    GUIStyleState hover;  // the mouse is over the control
    GUIStyleState active; // the control is being pressed

    float fontSize = 16; // GUI units, so text grows with a scaling GUI transform
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    // Space kept free between the rectangle's edges and the text.
    RectOffset padding;
    // Edges of the background picture, in texels, that keep their size when the picture is
    // stretched (nine-slice); zero draws the picture simply stretched.
    RectOffset border;

    // The state's look; a hover or active state without a picture of its own shows the normal
    // picture, so a style that only sets `normal` looks the same in every state.
    const GUIStyleState& state(GUIControlState s) const;
    const TexturePtr& background(GUIControlState s) const;
};

using GUIStylePtr = std::shared_ptr<GUIStyle>;

} // namespace engine
