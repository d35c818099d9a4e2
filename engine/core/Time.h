#pragma once
// Game time. deltaTime is the frame's unscaled duration times the time scale in force when the
// frame began, so a change of the time scale counts from the next frame on. Inside the fixed
// steps (fixedUpdate, physics reports) deltaTime is the fixed step.

namespace engine {

struct TimeState {
    double time = 0;          // game time since the game started
    double unscaledTime = 0;  // real (frame) time since the game started
    double levelLoadTime = 0; // game time at the last scene load
    double fixedTime = 0;     // game time of the fixed steps done
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;      // requested; takes effect at the next frame
    float frameTimeScale = 1; // in force this frame
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

namespace detail {
// The time of the current engine, null while none runs: deltaTime is asked for by many
// components every frame.
extern TimeState* g_currentTime;
[[noreturn]] void noEngineForTime();
} // namespace detail

struct Time {
    static float deltaTime() {
        const TimeState* s = detail::g_currentTime;
        if (!s) detail::noEngineForTime();
        return s->inFixedStep ? s->fixedDeltaTime : s->deltaTime;
    }
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float timeSinceLevelLoad();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static long long frameCount();
};

} // namespace engine
