/*
 * After each swap, drains SDL's queue and hands each event to the visibility state and then to the
 * translator, whose result decides whether the engine quits or the sizes are read again.
 */
#include <app/window/Screenshot.h>
#include <app/window/WindowSystem.h>

namespace app::window {

WindowSystem::WindowSystem(Window& window, engine::Engine& engine)
    : m_window(window), m_engine(engine), m_events(engine.input()) {
    m_events.setMouseIsFinger(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE));
    resized();
}

void WindowSystem::resized() {
    m_events.setSizes(m_window.windowSize(), m_window.drawableSize());
}

void WindowSystem::afterGUI() {
    // Read before present(), as a swap leaves the back buffer's contents undefined. Clearing the
    // path makes one request save one frame, even when writing fails.
    if (!m_capturePath.empty()) {
        const PixelSize s = m_window.drawableSize();
        auto pixels = readBackBuffer(s.width, s.height);
        m_captureError.clear();
        m_captured = writePng(m_capturePath, pixels, s.width, s.height, m_captureError);
        m_capturePath.clear();
    }
    m_window.present();
    pumpEvents();
}

void WindowSystem::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Only window events are filtered by window; other types, such as keys, pass whichever
        // window they came from.
        if (e.type == SDL_WINDOWEVENT && e.window.windowID != m_window.id()) continue;
        m_visibility.handle(e);
        switch (m_events.handle(e)) {
        case EventTranslator::Result::Quit:
            m_engine.quit();
            break;
        case EventTranslator::Result::Resized:
            resized();
            break;
        default:
            break;
        }
    }
}

} // namespace app::window
