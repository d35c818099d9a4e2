#include <app/window/FrameLoop.h>

#include <SDL.h>

#include <algorithm>

namespace app::window {

namespace {

constexpr double kLongestFrame = 0.1; // seconds of game a single frame may cover
// Where the display does not pace the swaps (no vsync, a virtual display), frames are not
// drawn faster than this, so play does not spin a laptop's fans for nothing.
constexpr double kShortestFrame = 1.0 / 144.0;
// While away the loop wakes this often even without events (milliseconds).
constexpr int kAwayWait = 100;

class SdlClock final : public FrameClock {
public:
    double now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / m_tick; }
    void sleep(double seconds) override {
        SDL_Delay(static_cast<Uint32>(std::max(0.0, seconds) * 1000.0));
    }

private:
    double m_tick = static_cast<double>(SDL_GetPerformanceFrequency());
};

} // namespace

FrameClock& realClock() {
    static SdlClock clock;
    return clock;
}

FrameLoop::FrameLoop(engine::Engine& engine, WindowSystem& window, SdlAudioOutput* audio,
                     FrameClock& clock)
    : m_engine(engine), m_window(window), m_audio(audio), m_clock(clock), m_last(clock.now()) {}

void FrameLoop::run() {
    while (!m_engine.quitRequested())
        turn();
}

void FrameLoop::turn() {
    if (m_window.away()) {
        if (!m_away && m_audio) m_audio->setPaused(true);
        m_away = true;
        SDL_WaitEventTimeout(nullptr, kAwayWait);
        m_window.pumpEvents();
        return;
    }
    if (m_away) {
        // Back: the next frame is as long as the last one before, and the clock starts
        // counting again from now.
        m_away = false;
        if (m_audio) m_audio->setPaused(false);
        m_last = m_clock.now();
    }
    m_engine.step(m_dt);
    double elapsed = m_clock.now() - m_last;
    if (elapsed < kShortestFrame) {
        m_clock.sleep(kShortestFrame - elapsed);
        elapsed = m_clock.now() - m_last;
    }
    m_last += elapsed;
    m_dt = std::clamp(elapsed, 1e-4, kLongestFrame);
}

} // namespace app::window
