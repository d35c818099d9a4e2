#pragma once
// A way from one screen to another that the game's own menus do not offer: the main menu's way
// into the car stages, and the car stages' ways home. Bind a button's click to `go`.
//
// Going in sets the game's time scale back to 1: a paused bus level left for the main menu
// leaves it at 0, and the stage board waits for its click sound in game time.

#include <engine/core/Core.h>
#include <engine/ui/Button.h>

#include <string>
#include <string_view>

namespace content {

class SceneLink : public engine::Behaviour {
public:
    std::string scene; // loaded by name
    bool resetTimeScale = true;

    void go();

    void reflect(engine::FieldVisitor& v) override {
        v("scene", scene);
        v("resetTimeScale", resetTimeScale);
    }
};

// A link on the button's object to `scene`, followed when the button is clicked.
SceneLink& addSceneLink(engine::Button& button, std::string_view scene);

} // namespace content
