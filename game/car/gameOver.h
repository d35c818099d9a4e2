#pragma once
// The failure and pause panel of the car stages. It sits on a trigger zone: the player's car
// (the object named "Bus 2") entering it shows the failure panel, hides the pedals and slows
// the game to 0.9. The back key opens the pause panel, holds the car's brake, slows the game
// to 0.9 and asks for the banner. Five buttons, told apart by name: a replay-and-home pair, a
// second pair that also takes the banner away, and resume, which lets the brake go, runs the
// game at normal speed, hides the pause panel and takes the banner away. Every click shows the
// pedals again.
//
// The game is never frozen here: at 0.9 the pedals stop listening and the brake holds the car.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>
#include <game/car/jCar.h>

namespace game {

class gameOver : public engine::Behaviour {
public:
    engine::Ref<engine::Object> gameOverPanel;
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<engine::Object> replayButton;
    engine::Ref<engine::Object> replayButton1;
    engine::Ref<engine::Object> homeButton;
    engine::Ref<engine::Object> homeButton1;
    engine::Ref<engine::Object> resumeButton;
    engine::Ref<engine::Object> ourAddController; // the first object tagged "AdManager"
    engine::Ref<engine::Object> RacePadel;        // the on-screen pedals
    engine::Ref<jCar> bus;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    // A click on one of the five buttons; `GO` is the clicked object.
    void myClick(engine::Object* GO);

    void reflect(engine::FieldVisitor& v) override;

private:
    void listenTo(const engine::Ref<engine::Object>& button);
    void hideBanner();
};

} // namespace game
