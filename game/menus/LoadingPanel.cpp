#include <game/data/LevelScenes.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>
#include <game/data/StoredValues.h>
#include <game/menus/LoadingPanel.h>
#include <game/menus/Show.h>

namespace game {

namespace {

// Past this the load is as good as done; the panel then loads the scene at once, in case the
// background load has not taken over by the end of the frame.
constexpr float kLoadDirectlyAbove = 0.95f;

} // namespace

void LoadingPanel::onEnable() {
    asscene = engine::SceneManager::loadSceneAsync(selectScenetoLoad());
    show(levelPanel, false);
}

void LoadingPanel::update() {
    if (!asscene) return;
    const float progress = asscene->progress();
    if (loadingslider) loadingslider->setValue(progress);
    // The level is read again: a level chosen since the panel opened is the one loaded.
    if (progress > kLoadDirectlyAbove) engine::SceneManager::loadScene(selectScenetoLoad());
}

int LoadingPanel::selectScenetoLoad() const {
    const int level = engine::Prefs::getInt(keys::kCurrentLevel);
    if (level == values::kOpenLevelSelection) return scenes::kLevelSelection;
    const int scene = levelSceneIndexOf(level);
    return scene >= 0 ? scene : scenes::kFirstLevelScene;
}

} // namespace game
