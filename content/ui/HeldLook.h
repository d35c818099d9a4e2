#pragma once
// Shows an on-screen driving control pushed in while a finger or the mouse holds it: its image
// swaps to the held picture for as long as the control is pressed the way the driving controls
// read it (the topmost element under a pointer that is down), or while one of the keys that do
// the same on a keyboard is down, so what the player sees is what the bus gets.

#include <engine/core/Core.h>
#include <engine/render/Texture.h>

#include <vector>

namespace content::ui {

class HeldLook : public engine::Behaviour {
public:
    engine::TexturePtr restTexture, heldTexture;
    std::vector<engine::Key> keys; // the keyboard's way to the same control
    bool held = false;             // written every frame

    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override { v("held", held); }
};

// A held look on the control's object, which shows `rest` now.
HeldLook& addHeldLook(engine::Object& control, engine::TexturePtr rest, engine::TexturePtr held,
                      std::vector<engine::Key> keys);

} // namespace content::ui
