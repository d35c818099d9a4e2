#pragma once
// The on-screen driving controls: a steering wheel, left and right buttons, steering by tilt,
// and the dashboard overlay of the first-person view. Which of them are in use follows the
// game's stored control layout, read when the controls start and whenever the game asks:
//
//   buttons layout (1):        dashboard hidden, left/right buttons (wheel and tilt off)
//   steering-wheel layout (2): dashboard shown, steering wheel (tilt off)
//   tilt layout (3):           dashboard as it was, tilt (steering wheel off)
//   anything else:             everything as it was

#include <engine/core/Core.h>

#include <string>

namespace vehicle {

class MobileControls : public engine::Behaviour {
public:
    std::string viewModeKey; // stored key of the control layout; empty: never read
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> steeringWheel;
    engine::Ref<engine::Object> leftButton;
    engine::Ref<engine::Object> rightButton;
    bool useSteeringWheel = true;
    bool useButtons = false;
    bool useTilt = false;

    void start() override { applyStoredLayout(); }
    // Reads the stored layout again and switches to it.
    void applyStoredLayout();

    void reflect(engine::FieldVisitor& v) override {
        v("viewModeKey", viewModeKey);
        v("dashboard", dashboard);
        v("steeringWheel", steeringWheel);
        v("leftButton", leftButton);
        v("rightButton", rightButton);
        v("useSteeringWheel", useSteeringWheel);
        v("useButtons", useButtons);
        v("useTilt", useTilt);
    }

private:
    void showInputs();
};

} // namespace vehicle
