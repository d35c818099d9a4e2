#pragma once
// The brake pedal: a picture 0.15 of the screen width wide and 0.1 high, reaching 0.05 of the
// width left of its anchor, that holds the car's brake while a finger is on it and lets go
// when a finger lifts there (the rules of a pedal touch are in PedalTouches.h).

#include <engine/core/Core.h>
#include <engine/gui/ScreenTexture.h>
#include <game/car/jCar.h>

namespace game {

class BrakeScript : public engine::Behaviour {
public:
    engine::Ref<engine::ScreenTexture> brakePedal;
    engine::Ref<jCar> car;

    void start() override;
    void fixedUpdate() override;
    void reflect(engine::FieldVisitor& v) override {
        v("brakePedal", brakePedal);
        v("car", car);
    }
};

} // namespace game
