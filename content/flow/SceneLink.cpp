/*
 * Puts a component holding the scene name on the button's object and binds the click to load it.
 */
#include <content/flow/SceneLink.h>

namespace content {

void SceneLink::go() {
    // A link that names no scene leads nowhere.
    if (scene.empty()) return;
    if (resetTimeScale) engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(scene);
}

SceneLink& addSceneLink(engine::Button& button, std::string_view scene) {
    auto& link = button.gameObject().addComponent<SceneLink>();
    link.scene = std::string(scene);
    // The label is fixed here, but go reads `scene` at click time, so a later change alters only
    // the destination.
    button.onClick.bind(
        [target = engine::Ref<SceneLink>(link)](engine::Object&) {
            if (target) target->go();
        },
        "open " + link.scene);
    return link;
}

} // namespace content
