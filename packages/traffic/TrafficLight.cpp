#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/detail/LampPaints.h>

#include <algorithm>
#include <cmath>

namespace traffic {

namespace {

// The clock wrapped into its cycle, to the bit what fmod gives. A frame moves it on by less
// than a cycle, so it mostly stays inside it or runs past the end once, where taking one cycle
// off is exact (the two are within a factor of two of each other); fmod only for the rest.
float wrapClock(float clock, float cycle) {
    if (clock >= 0 && clock < cycle) return clock;
    if (clock >= cycle && clock < 2 * cycle) return clock - cycle;
    return std::fmod(clock, cycle);
}

} // namespace

float TrafficLight::cycleSeconds() const {
    return std::max(greenSeconds, 0.0f) + std::max(amberSeconds, 0.0f) + std::max(redSeconds, 0.0f);
}

Signal TrafficLight::signal() const {
    // Negative lengths count as zero, as in cycleSeconds(). Red is whatever remains, so a light
    // whose timings are all zero stays red.
    const float green = std::max(greenSeconds, 0.0f), amber = std::max(amberSeconds, 0.0f);
    if (m_clock < green) return Signal::Green;
    if (m_clock < green + amber) return Signal::Amber;
    return Signal::Red;
}

void TrafficLight::start() {
    // On its first frame, once the scene has set its timings.
    const float cycle = cycleSeconds();
    m_clock = cycle > 0 ? engine::math::repeat(offsetSeconds, cycle) : 0;
    paint(true);
    keepStretch();
}

void TrafficLight::update() {
    // Inside the shown signal's stretch the clock needs no wrapping and the signal stays: the
    // same clock and lamps the full work below gives.
    const float moved = m_clock + engine::Time::deltaTime();
    if (m_shown >= 0 && greenSeconds == m_green && amberSeconds == m_amber && redSeconds == m_red &&
        moved >= m_from && moved < m_until) {
        m_clock = moved;
        return;
    }
    const float cycle = cycleSeconds();
    if (cycle > 0) m_clock = wrapClock(moved, cycle);
    // Painted again after it was switched back on.
    if (static_cast<int>(signal()) != m_shown) paint(true);
    keepStretch();
}

void TrafficLight::keepStretch() {
    m_green = greenSeconds;
    m_amber = amberSeconds;
    m_red = redSeconds;
    const float green = std::max(greenSeconds, 0.0f), amber = std::max(amberSeconds, 0.0f);
    const float cycle = cycleSeconds();
    // A clock in [m_from, m_until) shows the same signal; the stretch ends within the cycle so
    // that no wrapping is missed. An empty cycle never moves its clock: no stretch.
    m_from = m_until = 0;
    if (cycle <= 0 || m_shown < 0) return;
    switch (static_cast<Signal>(m_shown)) {
    case Signal::Green:
        m_from = 0;
        m_until = green;
        break;
    case Signal::Amber:
        m_from = green;
        m_until = green + amber;
        break;
    case Signal::Red:
        m_from = green + amber;
        m_until = cycle;
        break;
    }
}

void TrafficLight::paint(bool on) {
    const Signal now = signal();
    // -1 equals no Signal, so the first update() after a disable repaints.
    m_shown = on ? static_cast<int>(now) : -1;
    const std::pair<const engine::Ref<engine::Renderer>*, Signal> lamps[] = {
        {&redLamp, Signal::Red}, {&amberLamp, Signal::Amber}, {&greenLamp, Signal::Green}};
    for (auto [lamp, shows] : lamps)
        if (engine::Renderer* r = lamp->get())
            r->setMaterial(detail::lampPaint(shows, on && shows == now));
}

void TrafficLight::reflect(engine::FieldVisitor& v) {
    v("greenSeconds", greenSeconds);
    v("amberSeconds", amberSeconds);
    v("redSeconds", redSeconds);
    v("offsetSeconds", offsetSeconds);
    v("redLamp", redLamp);
    v("amberLamp", amberLamp);
    v("greenLamp", greenLamp);
}

} // namespace traffic
