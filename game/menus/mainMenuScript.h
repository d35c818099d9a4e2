#pragma once
// The car stages' title screen, drawn with the immediate-mode GUI in a 480 by 320 reference
// space: a cross-promotion picture, a start button that plays its click, and a sound switch.
// Switching sound off stops every sound source the screen found when it was made; switching it
// on again restarts only the title's own music. The back key quits the game.

#include <engine/audio/AudioClip.h>
#include <engine/core/Core.h>
#include <engine/gui/GUIStyle.h>
#include <game/menus/SoundSwitch.h>

namespace game {

class mainMenuScript : public engine::Behaviour {
public:
    engine::GUIStylePtr cobaltrush;
    engine::GUIStylePtr startStyle; // the start button's look, the field "start"
    engine::GUIStylePtr soundStyle;
    engine::TexturePtr sound;
    engine::TexturePtr soundmute;
    bool ses = true;
    AudioSources allAudioSources;
    engine::AudioClipPtr button;

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

    void reflect(engine::FieldVisitor& v) override;

private:
    engine::AudioSource* music() const;
};

} // namespace game
