/*
 * Finds buttons by object name and queues their clicks with the UI system, so a tap does its work
 * after the call has returned.
 */
#include <app/autopilot/MenuTaps.h>
#include <engine/ui/Button.h>
#include <engine/ui/UISystem.h>
#include <game/data/Commands.h>

#include <string>

namespace app::autopilot {

using engine::Object;

namespace {

std::string levelButton(int level) {
    return "btn_" + std::to_string(level);
}

} // namespace

Object* activeButton(engine::Engine& engine, std::string_view name, const Object* within) {
    // Several objects can share a name, so inactive ones and ones without a Button are passed
    // over.
    for (Object* o : engine.objectsNamed(name)) {
        if (!o->activeInHierarchy() || !o->getComponent<engine::Button>()) continue;
        if (within && !o->transform().isChildOf(within->transform())) continue;
        return o;
    }
    return nullptr;
}

bool tapButton(engine::Engine& engine, std::string_view name, const Object* within) {
    Object* o = activeButton(engine, name, within);
    auto* ui = engine.system<engine::UISystem>();
    if (!o || !ui) return false;
    ui->queueClick(*o->getComponent<engine::Button>());
    return true;
}

int highestOpenLevel(engine::Engine& engine) {
    namespace cmd = game::commands;
    // Runs downwards, so the first interactable button is the answer: with 2 and 3 open and none
    // higher, it returns 3. Whether the button is active plays no part.
    for (int level = cmd::kLastLevelButton; level >= cmd::kFirstLevelButton; --level)
        for (Object* o : engine.objectsNamed(levelButton(level)))
            if (auto* b = o->getComponent<engine::Button>(); b && b->interactable) return level;
    return 0;
}

} // namespace app::autopilot
