#pragma once
// The bus game's main menu, the screen the game starts in. Play opens the level-selection screen
// through the loading panel; the two sound buttons are one switch whose state is stored, so the
// game starts the next time as the player left it. Every button of the menu comes to OnMyClick
// with its command.

#include <engine/core/Core.h>

#include <string>

namespace game {

class MainGUI : public engine::Behaviour {
public:
    engine::Ref<engine::Object> btnSoundOn;  // shown while sound is on; its command turns it off
    engine::Ref<engine::Object> btnSoundoff; // shown while sound is off; its command turns it on
    engine::Ref<engine::Object> loadingPanel;

    void awake() override;

    // "play", "soundOn", "soundOff", "moregames" and "setting"; any other command does nothing.
    void OnMyClick(const std::string& idname);

    void reflect(engine::FieldVisitor& v) override {
        v("btnSoundOn", btnSoundOn);
        v("btnSoundoff", btnSoundoff);
        v("loadingPanel", loadingPanel);
    }

private:
    void showSoundOn();
    void showSoundOff();
};

} // namespace game
