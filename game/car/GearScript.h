#pragma once
// The gear button: a finger on it flips the car between first gear (1) and reverse (0) and
// shows the matching picture. It listens whatever the game's speed, and a finger resting on it
// flips the gear again every physics step; a finger lifting there does nothing. In any other
// gear (after the automatic gearbox has shifted up) it does nothing.

#include <engine/core/Core.h>
#include <engine/gui/ScreenTexture.h>
#include <engine/render/Texture.h>
#include <game/car/jCar.h>

namespace game {

class GearScript : public engine::Behaviour {
public:
    engine::Ref<engine::ScreenTexture> gear;
    engine::TexturePtr backGear;  // shown while in reverse
    engine::TexturePtr frontGear; // shown while in first gear
    engine::Ref<jCar> car;

    void fixedUpdate() override;
    void reflect(engine::FieldVisitor& v) override {
        v("gear", gear);
        v("backGear", backGear);
        v("frontGear", frontGear);
        v("car", car);
    }
};

} // namespace game
