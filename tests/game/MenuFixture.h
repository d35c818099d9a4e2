#pragma once
// The menus as a player meets them: the real main menu and level-selection scenes, clicked
// through their buttons, with the loads they start run to their end.

#include "GameFixture.h"

#include <engine/audio/AudioSource.h>
#include <engine/ui/Button.h>
#include <game/data/Scenes.h>
#include <game/menus/LevelControl.h>
#include <game/menus/LevelManager.h>
#include <game/menus/LoadingPanel.h>
#include <game/menus/MainGUI.h>

namespace gametest {

class MenuTest : public GameTest {
protected:
    // The loading panel's load takes a handful of frames; far more than that means it never ends.
    static constexpr int kLoadFrameLimit = 120;

    // Frames until the running scene is `buildIndex`, then one more for its starts.
    void untilScene(int buildIndex) {
        for (int i = 0; i < kLoadFrameLimit && e.activeScene().buildIndex() != buildIndex; ++i)
            frames(1);
        ASSERT_EQ(e.activeScene().buildIndex(), buildIndex);
        frames(1);
    }
    // Frames while the running scene stays; how many ran when it changed, or -1 if it did not.
    int framesUntilSceneChanges() {
        const int before = e.activeScene().buildIndex();
        for (int i = 1; i <= kLoadFrameLimit; ++i) {
            frames(1);
            if (e.activeScene().buildIndex() != before) return i;
        }
        return -1;
    }

    // The level-selection screen as reached from the main menu's play button.
    void openLevelSelection() {
        loadLevelScene(game::scenes::kMainMenu);
        click("btn_play");
        untilScene(game::scenes::kLevelSelection);
    }
    // Clicks level n's button, turning to its page first.
    void chooseLevel(int n) {
        if (n > 10) click("nextButton");
        click("btn_" + std::to_string(n));
    }

    engine::Button* button(std::string_view name) const {
        engine::Object* o = object(name);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    bool interactable(std::string_view name) const {
        engine::Button* b = button(name);
        return b && b->interactable;
    }
    bool labelShown(std::string_view name) const {
        engine::Object* o = object(name);
        auto* t = o ? o->getComponentInChildren<engine::Text>(true) : nullptr;
        return t && t->enabled();
    }
    bool playing(std::string_view name) const {
        engine::Object* o = object(name);
        auto* s = o ? o->getComponent<engine::AudioSource>() : nullptr;
        return s && s->isPlaying();
    }
    bool stored(std::string_view key) { return e.prefs().hasKey(key); }
    float volume() const { return e.listenerVolume(); }
};

} // namespace gametest
