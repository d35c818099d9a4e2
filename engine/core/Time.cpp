/*
 * Answers clock queries from the TimeState of the current engine, fetched anew on each call.
 */
#include <engine/core/Engine.h>
#include <engine/core/Time.h>

#include <stdexcept>

namespace engine {

void detail::noEngineForTime() {
    // Asked for with no engine running: fails as Engine::current() fails.
    Engine::current();
    // Reached only if that call returns, which a [[noreturn]] function must not do.
    throw std::logic_error("no engine is running");
}

static TimeState& t() {
    return Engine::current().time();
}

float Time::unscaledDeltaTime() {
    return t().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    auto& s = t();
    // Inside a fixed step the clock is the steps' own, not the frame's.
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::timeSinceLevelLoad() {
    auto& s = t();
    return static_cast<float>(s.time - s.levelLoadTime);
}
float Time::unscaledTime() {
    return static_cast<float>(t().unscaledTime);
}
float Time::fixedDeltaTime() {
    return t().fixedDeltaTime;
}
float Time::timeScale() {
    return t().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0, so -1 freezes time like 0.
    t().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return t().frameCount;
}

} // namespace engine
