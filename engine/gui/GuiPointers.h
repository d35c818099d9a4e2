#pragma once
// Which immediate-mode button a finger or the mouse is pressing, and when that press becomes
// a click. The rule, chosen so the screens behave like a phone's:
//
//   A button is clicked when a pointer that went down inside it goes up inside it again.
//   Its GUI pass then returns true, once, in the frame the release is latched.
//
// - Pointers are the mouse's first button and every finger, each on its own, so a finger can
//   tap a button while another holds a pedal. A touch goes down with Began and up with Ended;
//   Canceled drops the press without a click.
// - "Inside" is tested in the button's own GUI coordinates: the pointer's screen position is
//   mapped through the inverse of the GUI transform in force when the button is drawn, so
//   stretched and turned buttons catch exactly the pixels they cover. The press is tested with
//   the transform of the frame it went down in, the release with that of the frame it went up.
// - Of overlapping buttons the one drawn last (on top) takes the press.
// - A press that begins outside and slides in clicks nothing; a press that slides out and
//   comes back before the release still clicks.
// - Buttons are told apart by their place in the pass (the n-th button call) and their style,
//   so a button must be drawn in every frame between press and release to be clicked; the
//   presses are dropped when a scene unloads.

#include <engine/gui/GUIStyle.h>
#include <engine/input/Input.h>

#include <climits>
#include <vector>

namespace engine {

class GuiPointers {
public:
    // Start of a pass: this frame's pointers from the latched input.
    void latch(const InputState& input);
    // A button drawn in this pass. `toGui` maps screen GUI pixels into the button's GUI
    // coordinates (null: its transform cannot be inverted, nothing is inside). Answers whether
    // it was clicked, and its drawing state.
    bool button(int control, const void* style, const Rect& rect, const Mat4* toGui,
                GUIControlState& state);
    // End of the pass: new presses take hold, released ones let go.
    void endPass();
    void clear() { m_grips.clear(); }

private:
    static constexpr int kMouse = INT_MIN;

    struct Pointer {
        int id;
        Vec2 position; // screen GUI pixels
        bool pressed;  // went down this frame
        bool released; // went up this frame, a click can complete
        bool down;     // held, from the press frame to the frame before the release
        // The topmost button under a press of this frame.
        int candidate = -1;
        const void* candidateStyle = nullptr;
    };
    struct Grip {
        int pointer;
        int control;
        const void* style;
    };
    const Grip* gripOf(int pointer) const;

    std::vector<Pointer> m_pointers;
    std::vector<Grip> m_grips;
};

} // namespace engine
