#pragma once
// Whether the player is with the game: not while its window is minimised or hidden or has
// lost the focus to another window, nor while a phone has sent the app to the background.
// Read from SDL's window and application events as they arrive.

#include <SDL.h>

namespace app::window {

class Visibility {
public:
    void handle(const SDL_Event& event);
    // The player has gone elsewhere: the game should stand still and be silent.
    bool away() const { return m_minimised || !m_focused || m_background; }

private:
    bool m_minimised = false;
    // A window starts with the focus it is given; only losing it counts, until the focus
    // comes back or the window is shown again.
    bool m_focused = true;
    bool m_background = false;
};

} // namespace app::window
