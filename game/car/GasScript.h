#pragma once
// The gas pedal: a picture in the bottom corner, 0.15 of the screen width wide and 0.18 high,
// that sets the car's throttle to 1 while a finger is on it and to 0 when a finger lifts there
// (the rules of a pedal touch are in PedalTouches.h).

#include <engine/core/Core.h>
#include <engine/gui/ScreenTexture.h>
#include <game/car/jCar.h>

namespace game {

class GasScript : public engine::Behaviour {
public:
    engine::Ref<engine::ScreenTexture> gasPedal;
    engine::Ref<jCar> car;

    void start() override;
    void fixedUpdate() override;
    void reflect(engine::FieldVisitor& v) override {
        v("gasPedal", gasPedal);
        v("car", car);
    }
};

} // namespace game
