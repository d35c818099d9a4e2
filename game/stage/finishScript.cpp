/*
 * Checks the vehicle's position against its scene's finish every frame until it is first reached,
 * then hands over to the level manager.
 */
#include <game/bus/GamemangerScript.h>
#include <game/stage/FinishLines.h>
#include <game/stage/finishScript.h>

namespace game {

void finishScript::reflect(engine::FieldVisitor& v) {
    v("levelname", levelname);
}

void finishScript::start() {
    levelname = engine::SceneManager::activeScene().name();
}

void finishScript::update() {
    if (m_fired) return;
    if (!finishReached(levelname, transform().position())) return;
    // Set before the manager is looked up, so a scene without one stops checking too.
    m_fired = true;
    if (auto* manager = engine::findObjectOfType<GamemangerScript>())
        startRoutine(manager->LevelComplete());
}

} // namespace game
