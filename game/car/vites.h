#pragma once
// The forward/reverse toggle, an immediate-mode button at (380, 55, 60 by 110) of the 480 by
// 320 layout stretched to the screen. A click flips the car's reverse flag `geri` and shows
// the matching picture as the style's background. It never touches the car's gear.

#include <engine/core/Core.h>
#include <engine/gui/GUIStyle.h>
#include <game/car/jCar.h>

namespace game {

class vites : public engine::Behaviour {
public:
    engine::TexturePtr ileri; // shown while driving forwards
    engine::TexturePtr geri;  // shown while the car's reverse flag is set
    engine::Ref<jCar> car;
    engine::GUIStylePtr vitesstyle;

    static constexpr engine::Rect kButton{380, 55, 60, 110}; // in the 480 by 320 layout

    void start() override;
    void onGUI() override;
    void reflect(engine::FieldVisitor& v) override {
        v("ileri", ileri);
        v("geri", geri);
        v("car", car);
        v("vitesstyle", vitesstyle);
    }
};

} // namespace game
