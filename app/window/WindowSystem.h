#pragma once
// The window's part of each frame, after the render system has drawn it: save a screenshot
// when one was asked for, present the frame, then read the window's events into the engine's
// input, where the next frame latches them. Driving it from inside the frame lets anything
// that steps the engine (the window's loop, a scenario script) run with the window alive.

#include <app/window/EventTranslator.h>
#include <app/window/Visibility.h>
#include <app/window/Window.h>
#include <engine/core/Engine.h>
#include <engine/core/System.h>

#include <string>

namespace app::window {

class WindowSystem final : public engine::System {
public:
    WindowSystem(Window& window, engine::Engine& engine);

    EventTranslator& events() { return m_events; }
    // The next frame is saved to `path` before it is shown.
    void captureNextFrame(std::string path) { m_capturePath = std::move(path); }
    // After a capture: empty when it was saved, else what went wrong.
    const std::string& captureError() const { return m_captureError; }
    bool captured() const { return m_captured; }

    // Whether the player has left the window (minimised, out of focus, in the background).
    bool away() const { return m_visibility.away(); }

    void afterGUI() override;
    // Reads all waiting events (also used before the first frame).
    void pumpEvents();

private:
    void resized();

    Window& m_window;
    engine::Engine& m_engine;
    EventTranslator m_events;
    Visibility m_visibility;
    std::string m_capturePath, m_captureError;
    bool m_captured = false;
};

} // namespace app::window
