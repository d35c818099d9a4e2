/*
 * Matches presses to releases across frames for the GUI's buttons. latch rebuilds the pointer list
 * for each pass, button tests one control against it, and endPass turns this frame's presses into
 * grips that later passes compare with. Only the grips carry over from one pass to the next, so
 * the calls must come in that order.
 */
#include <engine/gui/GuiPointers.h>

#include <algorithm>

namespace engine {

void GuiPointers::latch(const InputState& input) {
    m_pointers.clear();
    const float h = static_cast<float>(input.screenHeight());
    // Flips y: on a screen 720 high, touch y 700 becomes GUI y 20.
    auto gui = [h](Vec2 touch) { return Vec2(touch.x, h - touch.y); };

    m_pointers.push_back({kMouse, gui(input.mousePosition()), input.mousePressed(0),
                          input.mouseReleased(0), input.mouseHeld(0)});
    for (const Touch& t : input.touches()) {
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended;
        const bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        m_pointers.push_back({t.fingerId, gui(t.position), began, ended, held});
    }
}

const GuiPointers::Grip* GuiPointers::gripOf(int pointer) const {
    for (const Grip& g : m_grips)
        if (g.pointer == pointer) return &g;
    return nullptr;
}

bool GuiPointers::button(int control, const void* style, const Rect& rect, const Mat4* toGui,
                         GUIControlState& state) {
    bool clicked = false, active = false, hover = false;
    for (Pointer& p : m_pointers) {
        bool inside = false;
        if (toGui) {
            const Vec4 q = *toGui * Vec4(p.position, 0, 1);
            inside = rect.contains(Vec2(q));
        }
        const Grip* g = gripOf(p.id);
        const bool holds = g && g->control == control && g->style == style;
        // A later button under the same press overwrites the candidate, so the last one drawn
        // keeps it.
        if (p.pressed && inside) {
            p.candidate = control;
            p.candidateStyle = style;
        }
        if (p.released && holds && inside) clicked = true;
        // The grip is only made in endPass, so in the press frame p.pressed stands in for holds.
        if (p.down && inside && (holds || p.pressed)) active = true;
        if (p.id == kMouse && inside && !p.down && !p.released) hover = true;
    }
    state = active ? GUIControlState::Active
                   : (hover ? GUIControlState::Hover : GUIControlState::Normal);
    return clicked;
}

void GuiPointers::endPass() {
    // Let go of presses whose pointer is up, cancelled or gone.
    std::erase_if(m_grips, [this](const Grip& g) {
        auto p = std::find_if(m_pointers.begin(), m_pointers.end(),
                              [&](const Pointer& q) { return q.id == g.pointer; });
        // A pointer pressed anew also loses its old grip here, before the loop below may add
        // another, so a pointer has one grip at most.
        return p == m_pointers.end() || !p->down || p->pressed;
    });
    for (const Pointer& p : m_pointers)
        if (p.pressed && p.down && p.candidate >= 0)
            m_grips.push_back({p.id, p.candidate, p.candidateStyle});
}

} // namespace engine
