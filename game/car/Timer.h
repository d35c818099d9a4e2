#pragma once
// The car stages' fuel gauge. The tank starts full at 100 units and loses half a unit every two
// seconds of game time (plus the frame that takes the half unit); the slider shows the fraction
// left. Once the tank is empty it shows the failure panel, hides the driving controls and slows
// the game to 0.9, which puts the pedals out of action. It never touches the car.

#include <engine/core/Core.h>
#include <packages/uitoolkit/UISlider.h>

namespace game {

class Timer : public engine::Behaviour {
public:
    engine::Ref<uitoolkit::UISlider> slider; // the fuel bar, 0 to 1
    float fuelValue = 100;                   // units left
    float temTime = 0;                       // game seconds collected toward the next half unit
    float timeToDec = 2;                     // game seconds between half units
    engine::Ref<engine::Object> gameOverPanel;
    engine::Ref<engine::Object> RacingPadel; // the on-screen driving controls

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;
};

} // namespace game
