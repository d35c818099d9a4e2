#include <app/window/Visibility.h>

namespace app::window {

void Visibility::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        m_background = true;
        return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        m_background = false;
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m_minimised = true;
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Brought back by the player. A window manager gives it the focus as well; a
            // desktop without one gives none, and the game must not wait for it for ever.
            m_minimised = false;
            m_focused = true;
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            return;
        default:
            return;
        }
    default:
        return;
    }
}

} // namespace app::window
