/*
 * Turns held screen pointers or device tilt into steering, throttle and brake values. The stored
 * layout picks the steering method through three flags; update then reads the pointers once and
 * shares them between steering and pedals, so one finger can steer while another holds the gas.
 * The dial's angle carries over between frames and also places the wheel's mark.
 */
#include <engine/ui/UIRect.h>
#include <packages/vehicle/ControlLayout.h>
#include <packages/vehicle/MobileControls.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}

bool pressed(const std::vector<ScreenPointer>& pointers, const engine::Ref<engine::Object>& c) {
    return std::any_of(pointers.begin(), pointers.end(),
                       [&](const ScreenPointer& p) { return pointerOn(p, c.get()); });
}

// A tilt this small (in g) counts as holding the device level.
constexpr float kTiltDeadZone = 0.03f;

} // namespace

void MobileControls::applyStoredLayout() {
    // Without a key the flags stay as they were set on the component.
    if (viewModeKey.empty()) return;
    switch (engine::Prefs::getInt(viewModeKey, kDefaultLayout)) {
    case kButtonsLayout:
        setActive(dashboard, false);
        useButtons = true;
        useSteeringWheel = false;
        useTilt = false;
        break;
    case kSteeringWheelLayout:
        setActive(dashboard, true);
        useSteeringWheel = true;
        useButtons = false;
        useTilt = false;
        break;
    case kTiltLayout:
        useTilt = true;
        useSteeringWheel = false;
        useButtons = false;
        break;
    // An unknown stored number changes neither the flags nor what is shown.
    default:
        return;
    }
    showInputs();
}

void MobileControls::showInputs() {
    setActive(steeringWheel, useSteeringWheel);
    setActive(leftButton, useButtons);
    setActive(rightButton, useButtons);
}

float MobileControls::steering(const std::vector<ScreenPointer>& pointers) {
    // Unscaled time keeps the dial moving at its own rate whatever the game's time scale.
    const float dt = engine::Time::unscaledDeltaTime();
    if (useSteeringWheel && steeringWheel)
        m_dial.step(pointers, *steeringWheel, wheelMaxAngle, wheelReturnRate, dt);
    else
        m_dial = {};
    // A dial at 90 degrees with a maximum of 180 steers 0.5; the check avoids dividing by zero.
    if (useSteeringWheel) return wheelMaxAngle > 0 ? m_dial.angle() / wheelMaxAngle : 0;
    if (useButtons)
        return (pressed(pointers, rightButton) ? 1.0f : 0.0f) -
               (pressed(pointers, leftButton) ? 1.0f : 0.0f);
    if (useTilt && tiltRange > 0) {
        const float x = engine::Input::acceleration().x;
        // Inside the dead zone steering is exactly 0. Beyond it the whole tilt counts: with a
        // range of 0.5, a tilt of 0.25 gives 0.5.
        if (std::fabs(x) < kTiltDeadZone) return 0;
        return std::clamp(x / tiltRange, -1.0f, 1.0f);
    }
    return 0;
}

void MobileControls::showWheelAngle() {
    engine::Object* mark = steeringWheelMark.get();
    auto* rect = mark ? mark->getComponent<engine::UIRect>() : nullptr;
    if (!rect) return;
    // Measured before the offsets are overwritten; the new ones lie the same distance apart, so
    // the mark keeps its size from frame to frame.
    const engine::Vec2 size = rect->offsetMax - rect->offsetMin;
    const float a = m_dial.angle() * engine::math::kDeg2Rad;
    // The offset is (0, -markRadius) at 0 degrees and (markRadius, 0) at 90.
    const engine::Vec2 at = markRadius * engine::Vec2(std::sin(a), -std::cos(a));
    rect->anchorMin = rect->anchorMax = engine::Vec2(0.5f);
    rect->offsetMin = at - size * 0.5f;
    rect->offsetMax = at + size * 0.5f;
}

void MobileControls::update() {
    const std::vector<ScreenPointer> pointers = heldPointers();
    steerInput = steering(pointers);
    throttleInput = pressed(pointers, gasPedal) ? 1.0f : 0.0f;
    brakeInput = pressed(pointers, brakePedal) ? 1.0f : 0.0f;
    // Comes after steering, which has just moved the dial this reads.
    showWheelAngle();
}

} // namespace vehicle
