/*
 * Answers the game's questions about time from the state of whichever engine is current. During a
 * fixed step the delta and the clock switch to the fixed values, so one piece of component code
 * works in both kinds of update.
 */
#include <engine/core/Engine.h>
#include <engine/core/Time.h>

namespace engine {

static TimeState& t() {
    return Engine::current().time();
}

float Time::deltaTime() {
    auto& s = t();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return t().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    auto& s = t();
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
    // A negative scale is stored as 0, so -1 freezes game time.
    t().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return t().frameCount;
}

} // namespace engine
