#pragma once
// Interactive play in the window: the engine stepped with the real frame time, clamped so a
// stall does not throw the bus across the map, and frames not drawn faster than a display
// would show them.
//
// While the player is away (the window minimised or out of focus, a phone's app in the
// background) no frames run and the sound card is paused, as a phone suspends an app it has
// sent to the background. The game itself is told nothing: no pause, nothing stored, the
// listener's volume as it was. On return it goes on where it was, its first frame back as
// long as the last one before, so the game's clock never sees the time away.

#include <app/window/SdlAudioOutput.h>
#include <app/window/WindowSystem.h>
#include <engine/core/Engine.h>

namespace app::window {

// Real time for the loop; tests give it a clock of their own.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds from some fixed start.
    virtual double now() = 0;
    virtual void sleep(double seconds) = 0;
};

// SDL's performance counter and SDL_Delay.
FrameClock& realClock();

class FrameLoop {
public:
    // `audio` may be null (no sound card).
    FrameLoop(engine::Engine& engine, WindowSystem& window, SdlAudioOutput* audio,
              FrameClock& clock = realClock());

    // Until the game quits.
    void run();
    // One turn of the loop: a frame, or while the player is away a wait for the window's
    // events (at most a tenth of a second).
    void turn();

    bool away() const { return m_away; }
    // The frame time the next frame is stepped with.
    double nextFrameTime() const { return m_dt; }

private:
    engine::Engine& m_engine;
    WindowSystem& m_window;
    SdlAudioOutput* m_audio;
    FrameClock& m_clock;
    double m_last;
    double m_dt = 1.0 / 60.0;
    bool m_away = false;
};

} // namespace app::window
