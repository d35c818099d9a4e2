#include <game/data/Messages.h>
#include <game/data/Scenes.h>
#include <game/menus/LevelControl.h>
#include <game/menus/Named.h>
#include <game/menus/Show.h>
#include <packages/uitoolkit/EventListener.h>

namespace game {

void LevelControl::start() {
    show(Panel1, true);
    show(Panel2, false);
    listenTo(previousbutton);
    listenTo(nextButton);
    listenTo(homeButton);
    if (adController) adController->sendMessage(messages::kShowAdmobBanner);
}

void LevelControl::listenTo(const engine::Ref<engine::Object>& button) {
    // Added beside whatever else listens there.
    if (button) uitoolkit::EventListener::get(*button).onClick.bind(*this, &LevelControl::myClick);
}

void LevelControl::myClick(engine::Object* GO) {
    if (!GO) return;
    // In this order: a button named like both page buttons turns to page 2.
    if (named(*GO, nextButton)) {
        show(Panel2, true);
        show(Panel1, false);
    } else if (named(*GO, previousbutton)) {
        show(Panel2, false);
        show(Panel1, true);
    } else if (named(*GO, homeButton)) {
        engine::SceneManager::loadScene(scenes::kMainMenu);
    }
}

} // namespace game
