#pragma once
// The sound switch over a car stage's play scene, drawn with the immediate-mode GUI in a 480 by
// 320 reference space. Its own source loops while the stage plays. Switching off stops every
// sound source the overlay found when it was made; switching on starts all of them again.

#include <engine/core/Core.h>
#include <engine/gui/GUIStyle.h>
#include <game/menus/SoundSwitch.h>

namespace game {

class restart : public engine::Behaviour {
public:
    engine::GUIStylePtr soundStyle;
    engine::TexturePtr sound;
    engine::TexturePtr soundmute;
    bool ses = true;
    AudioSources allAudioSources;

    void awake() override;
    void start() override;
    void onGUI() override;

    void reflect(engine::FieldVisitor& v) override;
};

} // namespace game
