#include <engine/audio/AudioSource.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <game/data/Messages.h>
#include <game/data/PrefKeys.h>
#include <game/data/Stages.h>
#include <game/data/StoredValues.h>
#include <game/menus/levelMenuScript.h>

#include <string>
#include <utility>

namespace game {

namespace {

// A stage is chosen by the ray from the camera through the pointer, within this distance.
constexpr float kRayLength = 100;

std::string stageObjectName(int stage) {
    return "level" + std::to_string(stage);
}

template <int... Stage>
void describeRoutines(engine::ClassBuilder& c, std::integer_sequence<int, Stage...>) {
    (c.routine(Stage == 0 ? std::string("calbekle") : "calbekle" + std::to_string(Stage + 1),
               &levelMenuScript::calbekle<Stage + 1>),
     ...);
}

} // namespace

void levelMenuScript::describe(engine::ClassBuilder& c) {
    describeRoutines(c, std::make_integer_sequence<int, kStages>{});
}

void levelMenuScript::reflect(engine::FieldVisitor& v) {
    for (int stage = 2; stage <= kStages; ++stage) {
        v(stageObjectName(stage) + "object", levelobject[static_cast<size_t>(stage)]);
        v("kilit" + std::to_string(stage), kilit[static_cast<size_t>(stage)]);
    }
    v("adController", adController);
    v("click", click);
}

void levelMenuScript::start() {
    // The board's first run ever picks the first scenery variant.
    if (engine::Prefs::getInt(keys::kOnce) != values::kSet) {
        engine::Prefs::setInt(keys::kOnce, values::kSet);
        engine::Prefs::setInt(keys::kStartLevels, values::kSceneryMountainsTerrain);
    }
}

void levelMenuScript::update() {
    showUnlockedStages();
    chooseTouchedStage();
}

void levelMenuScript::showUnlockedStages() {
    // Every key is read before anything changes, so the board shows one state of the store.
    std::array<bool, kStages + 1> open{};
    for (int stage = 2; stage <= kStages; ++stage)
        open[static_cast<size_t>(stage)] =
            engine::Prefs::getInt(keys::stageUnlockKey(stage)) == values::kSet;

    for (int stage = 2; stage <= kStages; ++stage) {
        const auto i = static_cast<size_t>(stage);
        if (open[i]) {
            if (levelobject[i]) levelobject[i]->setActive(true);
            if (kilit[i])
                if (auto* r = kilit[i]->getComponent<engine::Renderer>()) r->setEnabled(false);
        } else if (levelobject[i]) {
            levelobject[i]->setActive(false);
        }
    }
}

void levelMenuScript::chooseTouchedStage() {
    // The primary pointer: the mouse's first button, or a finger.
    if (!engine::Input::pointerDown()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    hit = {};
    const engine::Ray ray = camera->screenPointToRay(engine::Input::pointerPosition());
    if (!engine::Physics::raycast(ray, kRayLength, hit)) return;

    const std::string& name = hit.collider->gameObject().name();
    for (int stage = stages::kFirstStage; stage <= stages::kLastStage; ++stage) {
        if (name != stageObjectName(stage)) continue;
        engine::Prefs::setInt(keys::kStartLevels, stages::sceneryVariant(stage));
        startRoutine(loadStage(stage));
    }
}

template <int Stage>
engine::Routine levelMenuScript::calbekle() {
    return loadStage(Stage);
}

engine::Routine levelMenuScript::loadStage(int stage) {
    auto* source = gameObject().getComponent<engine::AudioSource>();
    if (source) source->playOneShot(click);
    // The wait is in game time: a paused game holds the load back.
    co_await engine::waitForSeconds(click ? click->length() : 0.0f);
    engine::SceneManager::loadScene(stages::sceneName(stage));
    if (adController) adController->sendMessage(messages::kHideAdmobBanner);
}

} // namespace game
