/*
 * Picks a control's look for its state. Only the picture falls back to the normal one; the text
 * colour always comes from the state itself.
 */
#include <engine/gui/GUIStyle.h>

namespace engine {

const GUIStyleState& GUIStyle::state(GUIControlState s) const {
    switch (s) {
    case GUIControlState::Hover:
        return hover;
    case GUIControlState::Active:
        return active;
    case GUIControlState::Normal:
        break;
    }
    return normal;
}

const TexturePtr& GUIStyle::background(GUIControlState s) const {
    const TexturePtr& own = state(s).background;
    return own ? own : normal.background;
}

} // namespace engine
