#pragma once
// The on-screen driving controls: a steering wheel, left and right buttons, steering by tilt,
// gas and brake pedals, and the dashboard overlay of the first-person view. Which steering
// is in use follows the game's stored control layout, read when the controls start and
// whenever the game asks:
//
//   buttons layout (1):        dashboard hidden, left/right buttons (wheel and tilt off)
//   steering-wheel layout (2): dashboard shown, steering wheel (tilt off)
//   tilt layout (3):           dashboard as it was, tilt (steering wheel off)
//   anything else:             everything as it was
//
// The controls are elements of the retained interface, pressed by any finger or the mouse
// whose topmost element they are (see ScreenPointers.h); the pedals are always there. Every
// frame they sum up what the player does in steerInput, throttleInput and brakeInput, which
// the car controller reads.

#include <engine/core/Core.h>
#include <packages/vehicle/SteeringWheelDial.h>

#include <string>

namespace vehicle {

class MobileControls : public engine::Behaviour {
public:
    std::string viewModeKey; // stored key of the control layout; empty: never read
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> steeringWheel;
    engine::Ref<engine::Object> steeringWheelMark; // moved round the wheel's rim as it turns
    engine::Ref<engine::Object> leftButton;
    engine::Ref<engine::Object> rightButton;
    engine::Ref<engine::Object> gasPedal;
    engine::Ref<engine::Object> brakePedal;
    bool useSteeringWheel = true;
    bool useButtons = false;
    bool useTilt = false;

    float wheelMaxAngle = 180;   // degrees the wheel turns either way for a full lock
    float wheelReturnRate = 400; // degrees per second back to the middle when let go
    float markRadius = 75;       // reference pixels from the wheel's centre
    float tiltRange = 0.5f;      // sideways tilt (in g) for a full lock

    // What the player asks for now: steering -1 (left) .. 1 (right), pedals 0..1.
    float steerInput = 0;
    float throttleInput = 0;
    float brakeInput = 0;

    void start() override { applyStoredLayout(); }
    void update() override;
    // Reads the stored layout again and switches to it.
    void applyStoredLayout();

    float wheelAngle() const { return m_dial.angle(); }

    void reflect(engine::FieldVisitor& v) override {
        v("viewModeKey", viewModeKey);
        v("dashboard", dashboard);
        v("steeringWheel", steeringWheel);
        v("steeringWheelMark", steeringWheelMark);
        v("leftButton", leftButton);
        v("rightButton", rightButton);
        v("gasPedal", gasPedal);
        v("brakePedal", brakePedal);
        v("useSteeringWheel", useSteeringWheel);
        v("useButtons", useButtons);
        v("useTilt", useTilt);
        v("wheelMaxAngle", wheelMaxAngle);
        v("wheelReturnRate", wheelReturnRate);
        v("markRadius", markRadius);
        v("tiltRange", tiltRange);
        v("steerInput", steerInput);
        v("throttleInput", throttleInput);
        v("brakeInput", brakeInput);
    }

private:
    void showInputs();
    float steering(const std::vector<ScreenPointer>& pointers);
    void showWheelAngle();

    SteeringWheelDial m_dial;
};

} // namespace vehicle
