#pragma once
// The level-selection screen's levels: it opens the level buttons the player has reached, starts
// or stops the screen's music as stored, and takes the level buttons (1 to 20) and the back
// button (101). A chosen level is stored as the current level and the loading panel takes it
// from there.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

#include <vector>

namespace game {

class LevelManager : public engine::Behaviour {
public:
    engine::Ref<engine::Object> loadingPanel;
    std::vector<engine::Ref<engine::Object>> levelButtons; // level 1 first
    engine::Ref<engine::AudioSource> bgMusic;

    void awake() override;

    // A level 1 to 20, or 101 to go back to the main menu; any other id does nothing.
    void myOnClick(int idName);
    // Opens the loading panel on the stored current level and asks for the banner meanwhile.
    void loadGameplay();

    void reflect(engine::FieldVisitor& v) override {
        v("loadingPanel", loadingPanel);
        v("levelButtons", levelButtons);
        v("bgMusic", bgMusic);
    }

private:
    void unlockLevelButtons();
    void applyStoredMusic();
};

} // namespace game
