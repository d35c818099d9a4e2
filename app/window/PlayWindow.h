#pragma once
// Everything a played window holds, opened in order: SDL's video, the window and its GL
// context, the renderer, the sound card when there is one, and the game session with the
// systems that draw it, show it, read its events and sound it. The desktop loop and the
// browser's frame callback both step the engine it holds.

#include <app/GameSession.h>
#include <app/Options.h>
#include <app/window/GLRenderer.h>
#include <app/window/SdlAudioOutput.h>
#include <app/window/Window.h>
#include <app/window/WindowSystem.h>

#include <memory>
#include <string>

namespace app::window {

class PlayWindow {
public:
    // Null when something does not open: `error` says what (for the player's terminal) and
    // `exitCode` is 1 (no window, no renderer) or 2 (no such first scene).
    static std::unique_ptr<PlayWindow> open(const Options& options, std::string& error,
                                            int& exitCode);
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    GameSession& session() { return *m_session; }
    engine::Engine& engine() { return m_session->engine(); }
    WindowSystem& windowSystem() { return *m_windowSystem; }
    // Null when no sound device opened.
    SdlAudioOutput* audio() { return m_audio.get(); }

private:
    PlayWindow() = default;

    bool m_sdl = false; // SDL's video is initialised (and quits last)
    std::unique_ptr<Window> m_window;
    std::unique_ptr<GLRenderer> m_renderer;
    std::unique_ptr<SdlAudioOutput> m_audio;
    std::unique_ptr<GameSession> m_session;
    WindowSystem* m_windowSystem = nullptr; // owned by the engine
};

} // namespace app::window
