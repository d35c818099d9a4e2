#pragma once
// The autopilot's hands: what it wants of the bus, put to the controls a player has. With the
// on-screen controls it holds fingers on the gas and brake pedals and turns the steering wheel
// with a third; where a control is not on the screen (another layout, no controls at all) it
// presses the keys instead, holding an arrow key until the front wheels are turned as far as
// wanted. Everything reaches the engine as input for the next frame.

#include <engine/core/Core.h>
#include <packages/vehicle/MobileControls.h>

namespace app::autopilot {

struct ControlWish {
    float steer = 0; // -1 full left .. 1 full right
    bool gas = false;
    bool brake = false; // the brake pedal: it brakes while rolling and reverses at a stand
    float steering = 0; // how far the front wheels are turned now, in the measure of `steer`
};

class DriverHands {
public:
    // Works the controls for the next frame; `controls` may be null.
    void work(engine::InputState& input, const vehicle::MobileControls* controls,
              const ControlWish& wish);
    // Lets go of everything it holds.
    void letGo(engine::InputState& input);

private:
    void pedal(engine::InputState& input, const engine::Object* onScreen, engine::Key key,
               int finger, bool wanted, bool& fingerDown, bool& keyDown, engine::Vec2& at);
    void turnWheel(engine::InputState& input, const vehicle::MobileControls& controls, float steer);
    void steerByKeys(engine::InputState& input, float steer, float steering);
    void releaseWheel(engine::InputState& input);
    void setKey(engine::InputState& input, engine::Key key, bool down, bool& isDown);

    bool m_gasFinger = false, m_gasKey = false;
    bool m_brakeFinger = false, m_brakeKey = false;
    engine::Vec2 m_gasAt{0}, m_brakeAt{0}; // touch pixels where the pedal fingers are
    bool m_wheelFinger = false;
    float m_bearing = 0;       // degrees round the wheel's centre where the finger is
    engine::Vec2 m_wheelAt{0}; // touch pixels of the finger on the wheel
    bool m_leftKey = false, m_rightKey = false;
    int m_held = 0; // the arrow key held: -1 left, 1 right, 0 neither
};

} // namespace app::autopilot
