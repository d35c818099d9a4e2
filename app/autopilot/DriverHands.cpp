#include <app/autopilot/DriverHands.h>
#include <engine/ui/UIRect.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Fingers of their own, far from those the runner's scripts use.
constexpr int kWheelFinger = 90001;
constexpr int kGasFinger = 90002;
constexpr int kBrakeFinger = 90003;

// Where the finger goes on the wheel: this share of the way out from its centre to its edge.
constexpr float kRimShare = 0.7f;
// The most the finger moves round the wheel in one frame (degrees); less than half a turn, so
// the wheel never mistakes the way it went.
constexpr float kMostTurn = 90;
// Steering (in shares of a full lock) close enough to what is wanted to leave the keys as they are.
constexpr float kSteerSlack = 0.03f;

bool shown(const engine::Object* o) {
    return o && o->activeInHierarchy() && o->getComponent<engine::UIRect>();
}

Vec2 toTouch(const engine::InputState& input, Vec2 gui) {
    return {gui.x, static_cast<float>(input.screenHeight()) - gui.y};
}

// The centre of an element in touch pixels.
Vec2 touchCentre(const engine::InputState& input, const engine::Object& o) {
    const engine::Rect r = o.getComponent<engine::UIRect>()->screenRect();
    return toTouch(input, r.center());
}

} // namespace

void DriverHands::setKey(engine::InputState& input, Key key, bool down, bool& isDown) {
    if (down == isDown) return;
    input.key(key, down);
    isDown = down;
}

void DriverHands::pedal(engine::InputState& input, const engine::Object* onScreen, Key key,
                        int finger, bool wanted, bool& fingerDown, bool& keyDown, Vec2& at) {
    const bool byFinger = shown(onScreen);
    if (fingerDown && (!wanted || !byFinger)) {
        // Lifted where it was put down, so it never ends on something else.
        input.touch(finger, TouchPhase::Ended, at);
        fingerDown = false;
    }
    if (wanted && byFinger && !fingerDown) {
        at = touchCentre(input, *onScreen);
        input.touch(finger, TouchPhase::Began, at);
        fingerDown = true;
    }
    setKey(input, key, wanted && !byFinger, keyDown);
}

void DriverHands::releaseWheel(engine::InputState& input) {
    if (!m_wheelFinger) return;
    input.touch(kWheelFinger, TouchPhase::Ended, m_wheelAt);
    m_wheelFinger = false;
}

void DriverHands::turnWheel(engine::InputState& input, const vehicle::MobileControls& controls,
                            float steer) {
    const engine::Object& wheel = *controls.steeringWheel;
    const engine::Rect r = wheel.getComponent<engine::UIRect>()->screenRect();
    const float radius = kRimShare * 0.5f * std::min(r.width, r.height);
    if (!m_wheelFinger) {
        // Taken hold of at the top of the rim; it turns from the next movement on.
        m_bearing = 0;
    } else {
        const float want = std::clamp(steer, -1.0f, 1.0f) * controls.wheelMaxAngle;
        m_bearing += std::clamp(want - controls.wheelAngle(), -kMostTurn, kMostTurn);
        m_bearing = std::remainder(m_bearing, 360.0f);
    }
    const float a = m_bearing * engine::math::kDeg2Rad;
    const Vec2 gui = r.center() + radius * Vec2(std::sin(a), -std::cos(a));
    m_wheelAt = toTouch(input, gui);
    input.touch(kWheelFinger, m_wheelFinger ? TouchPhase::Moved : TouchPhase::Began, m_wheelAt);
    m_wheelFinger = true;
}

void DriverHands::steerByKeys(engine::InputState& input, float steer, float steering) {
    // A held arrow key turns the wheels towards a full lock that way, and with neither held
    // they come back to straight, all at the steering's own pace; so the driver holds or lets
    // go of the keys while watching the wheels until they stand where it wants them.
    const float want = std::clamp(steer, -1.0f, 1.0f);
    int press = 0;
    if (want > steering + kSteerSlack) press = steering < 0 && want <= 0 ? 0 : 1;
    if (want < steering - kSteerSlack) press = steering > 0 && want >= 0 ? 0 : -1;
    if (std::fabs(want - steering) <= kSteerSlack)
        press = std::fabs(want) < kSteerSlack ? 0 : m_held;
    m_held = press;
    setKey(input, Key::Right, press > 0, m_rightKey);
    setKey(input, Key::Left, press < 0, m_leftKey);
}

void DriverHands::work(engine::InputState& input, const vehicle::MobileControls* controls,
                       const ControlWish& wish) {
    const bool onScreen = controls && controls->isActiveAndEnabled();
    pedal(input, onScreen ? controls->gasPedal.get() : nullptr, Key::Up, kGasFinger, wish.gas,
          m_gasFinger, m_gasKey, m_gasAt);
    pedal(input, onScreen ? controls->brakePedal.get() : nullptr, Key::Down, kBrakeFinger,
          wish.brake, m_brakeFinger, m_brakeKey, m_brakeAt);
    if (onScreen && controls->useSteeringWheel && shown(controls->steeringWheel.get())) {
        steerByKeys(input, 0, 0);
        turnWheel(input, *controls, wish.steer);
    } else {
        releaseWheel(input);
        steerByKeys(input, wish.steer, wish.steering);
    }
}

void DriverHands::letGo(engine::InputState& input) {
    if (m_gasFinger) input.touch(kGasFinger, TouchPhase::Ended, m_gasAt);
    if (m_brakeFinger) input.touch(kBrakeFinger, TouchPhase::Ended, m_brakeAt);
    m_gasFinger = m_brakeFinger = false;
    releaseWheel(input);
    setKey(input, Key::Up, false, m_gasKey);
    setKey(input, Key::Down, false, m_brakeKey);
    setKey(input, Key::Left, false, m_leftKey);
    setKey(input, Key::Right, false, m_rightKey);
    m_held = 0;
}

} // namespace app::autopilot
