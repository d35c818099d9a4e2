#include <engine/ui/Button.h>
#include <engine/ui/Graphic.h>
#include <game/ads/AdsController.h>
#include <game/data/Commands.h>
#include <game/data/PrefKeys.h>
#include <game/data/ProgressRules.h>
#include <game/data/Scenes.h>
#include <game/data/StoredValues.h>
#include <game/menus/LevelManager.h>
#include <game/menus/Show.h>

namespace game {

using engine::Prefs;

void LevelManager::awake() {
    unlockLevelButtons();
    applyStoredMusic();
}

void LevelManager::unlockLevelButtons() {
    // The scene has every button locked; only the open ones change. The buttons of a page that
    // is not shown yet sit under an inactive object, and open all the same.
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        if (!levelButtonOpen(static_cast<int>(i))) continue;
        engine::Object* o = levelButtons[i].get();
        if (!o) continue;
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = true;
        if (auto* label = o->getComponentInChildren<engine::Text>(true)) label->setEnabled(true);
    }
}

void LevelManager::applyStoredMusic() {
    if (!bgMusic) return;
    // Any other value leaves the music as the scene has it.
    if (Prefs::getInt(keys::kMusic, values::kOn) == values::kOn)
        bgMusic->play();
    else if (Prefs::getInt(keys::kMusic, values::kOn) == values::kOff)
        bgMusic->stop();
}

void LevelManager::myOnClick(int idName) {
    if (idName >= commands::kFirstLevelButton && idName <= commands::kLastLevelButton) {
        Prefs::setInt(keys::kCurrentLevel, idName);
        loadGameplay();
    } else if (idName == commands::kBack) {
        engine::SceneManager::loadScene(scenes::kMainMenu);
    }
}

void LevelManager::loadGameplay() {
    show(loadingPanel, true);
    // Without an ad controller the load goes on with no banner.
    if (auto* ads = engine::findObjectOfType<AdsController>()) ads->ShowAdmobBanner();
}

} // namespace game
