/*
 * Drives one bus level from tap to end. The frame update drains fuel and refreshes the HUD, while
 * health and extra fuel arrive through calls from other objects and button presses as command
 * strings. The time scale ties it together: fuel and the waits of the routines run on game time,
 * so setting it to 0 holds them all. A pick point starts the level-complete routine by its
 * registered name; the spawn and game-over routines are started here directly.
 */
#include <engine/audio/AudioListener.h>
#include <engine/ui/Canvas.h>
#include <game/ads/AdsController.h>
#include <game/bus/GamemangerScript.h>
#include <game/bus/PickpointCounter.h>
#include <game/data/Commands.h>
#include <game/data/LevelTargets.h>
#include <game/data/Messages.h>
#include <game/data/PrefKeys.h>
#include <game/data/ProgressRules.h>
#include <game/data/Scenes.h>
#include <game/data/StoredValues.h>
#include <game/menus/Show.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/MobileControls.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

#include <cmath>

namespace game {

using engine::Prefs;
using engine::Time;

namespace {

constexpr float kSpawnDelay = 0.5f;
constexpr float kLevelCompleteDelay = 1.5f;
constexpr float kGameOverDelay = 2.0f;

// Nearest integer, halves to even; never -0 (health of -0.4 shows 0).
float hudRounded(float v) {
    // rint(-0.4) gives -0, and adding +0 turns that into plain 0 before it is formatted. Halves go
    // to the even side: 2.5 shows 2, 3.5 shows 4.
    return std::rint(v) + 0.0f;
}

} // namespace

// PickPoint starts LevelComplete by name through the same message constant, so that name must stay
// registered here.
void GamemangerScript::describe(engine::ClassBuilder& c) {
    c.routine(std::string(messages::kLevelComplete), &GamemangerScript::LevelComplete);
    c.routine("GameOver", &GamemangerScript::GameOver);
    c.routine("spawncar", &GamemangerScript::spawncar);
}

void GamemangerScript::reflect(engine::FieldVisitor& v) {
    v("CurrentLevel", CurrentLevel);
    v("gameoverPanel", gameoverPanel);
    v("levelCompletePanel", levelCompletePanel);
    v("pausePanel", pausePanel);
    v("taptoStart", taptoStart);
    v("carHealth", carHealth);
    v("carhealthText", carhealthText);
    v("pickPoints", pickPoints);
    v("timer", timer);
    v("totalPickPoints", totalPickPoints);
    v("BusFuelAmount", BusFuelAmount);
}

// --- Creation ---------------------------------------------------------------------------------

void GamemangerScript::awake() {
    // Frozen behind the tap-to-start overlay until the player taps.
    Time::setTimeScale(0);
    // Has to be read before InitBehavior, which looks up the targets by this number.
    CurrentLevel = Prefs::getInt(keys::kCurrentLevel, values::kFirstLevel);
    InitBehavior();
}

void GamemangerScript::InitBehavior() {
    if (Prefs::getInt(keys::kSound, values::kOn) == values::kOff)
        engine::AudioListener::setVolume(0);
    // A level outside 1 to 20 keeps the defaults: nothing to pick up and no fuel.
    if (auto targets = levelTargets(CurrentLevel)) {
        vehicle::GlobalSettings::setBehaviourPreset(vehicle::BehaviourPreset::Simulator);
        totalPickPoints = targets->pickUps;
        // Replaces any fuel the scene gave the field. Where it stays 0, the first running frame
        // takes it below 0 and ends the run.
        BusFuelAmount = targets->fuelSeconds;
    }
}

// --- Every frame ------------------------------------------------------------------------------

void GamemangerScript::update() {
    showHealth();
    showPickUps();
    drainFuel();
}

void GamemangerScript::showHealth() {
    // The rounded value is tested, so -0.4 stays as it is and shows 0%, while -70 becomes 0 and
    // health added in a later frame counts from there.
    if (std::rint(carHealth) < 0) carHealth = 0;
    if (!carhealthText) return;
    const float shown = hudRounded(carHealth);
    // The rounded number is what gets compared: a drop from 80.3 to 79.9 is still 80 and formats
    // nothing.
    m_healthShown.show(*carhealthText, shown, [&] { return fmt::format("{:.0f}%", shown); });
}

void GamemangerScript::showPickUps() {
    if (!pickPoints) return;
    m_pickUpsShown.show(*pickPoints, std::pair{pickpointCounter, totalPickPoints},
                        [&] { return fmt::format("{}/{}", pickpointCounter, totalPickPoints); });
}

void GamemangerScript::drainFuel() {
    // Game time: the fuel stands still while the game is frozen.
    BusFuelAmount -= Time::deltaTime();
    if (BusFuelAmount > 0) {
        if (timer) {
            const float shown = hudRounded(BusFuelAmount);
            m_fuelShown.show(*timer, shown, [&] { return fmt::format("{:.0f}", shown); });
        }
    } else if (BusFuelAmount < 0) {
        Time::setTimeScale(0);
        // Back at exactly 0 neither branch applies, so a frozen game does not come here again
        // every frame. If time runs on without added fuel, the next frame does.
        BusFuelAmount = 0;
        show(gameoverPanel, true);
    }
    // Exactly 0 waits for the next running frame to take it below.
}

// --- Commands ---------------------------------------------------------------------------------

void GamemangerScript::OnMyClick(const std::string& idname) {
    if (idname == commands::kMain) {
        engine::SceneManager::loadScene(scenes::kMainMenu);
    } else if (idname == commands::kRetry) {
        // The fresh scene's manager freezes time and reads the targets again, and its pick points
        // zero the shared counter, so nothing is reset here.
        engine::SceneManager::loadScene(engine::SceneManager::activeScene().buildIndex());
    } else if (idname == commands::kResume) {
        GameResume();
    } else if (idname == commands::kPause) {
        GamePaused();
    } else if (idname == commands::kChangeView) {
        ChangeView();
    } else if (idname == commands::kNext) {
        engine::SceneManager::loadScene(scenes::kLevelSelection);
    } else if (idname == commands::kTapToStart) {
        // Without this the wait at the start of spawncar would never end.
        Time::setTimeScale(1);
        startRoutine(spawncar());
        show(taptoStart, false);
    }
}

void GamemangerScript::GameResume() {
    Time::setTimeScale(1);
    show(pausePanel, false);
}

void GamemangerScript::GamePaused() {
    Time::setTimeScale(0);
    show(pausePanel, true);
    // The pause is already complete here, so a scene without an ads controller pauses just the
    // same.
    if (auto* ads = engine::findObjectOfType<AdsController>()) ads->showAdmobInter();
}

void GamemangerScript::ChangeView() {
    // The value as stored, 0 when there is none, right after the word.
    engine::Debug::log(fmt::format("checke{}", Prefs::getInt(keys::kCheck)));
    // With nothing stored the toggle starts from first person. When it yields no mode, neither the
    // stored value nor the camera changes.
    const auto next = toggledViewMode(Prefs::getInt(keys::kCheck, values::kViewFirstPerson));
    if (!next) return;
    // Stored before the lookups, so the choice is kept even when the scene has no controls or
    // camera.
    Prefs::setInt(keys::kCheck, *next);
    auto* controls = engine::findObjectOfType<vehicle::MobileControls>();
    if (!controls) return;
    controls->applyStoredLayout();
    auto* camera = engine::findObjectOfType<vehicle::VehicleCamera>();
    if (!camera) return;
    camera->viewIndex = *next == values::kViewChase ? vehicle::VehicleCamera::kChaseView
                                                    : vehicle::VehicleCamera::kFirstPersonView;
}

// --- Health and fuel --------------------------------------------------------------------------

void GamemangerScript::CarDamage(float damagefactor) {
    carHealth -= damagefactor;
    startGameOverIfDead();
}

void GamemangerScript::Adhealth(float health) {
    carHealth += health;
    startGameOverIfDead();
}

void GamemangerScript::AdFuelAmount(float fuel) {
    BusFuelAmount += fuel;
}

// Exactly 0 counts as dead: one explosion of 100 ends a run at full health. Each call that finds
// health at 0 or below starts another routine, not just the first.
void GamemangerScript::startGameOverIfDead() {
    if (carHealth <= 0) startRoutine(GameOver());
}

// --- Timed routines (game time: a frozen game holds them) -----------------------------------

engine::Routine GamemangerScript::LevelComplete() {
    // A bus with no health completes nothing.
    if (!(carHealth > 0)) co_return;
    co_await engine::waitForSeconds(kLevelCompleteDelay);
    // Health was checked before the wait and is not checked again. Without a canvas the level is
    // neither frozen nor recorded as completed.
    auto* canvas = engine::findObjectOfType<engine::Canvas>();
    if (!canvas) {
        engine::Debug::logError("LevelComplete: no canvas in the scene");
        co_return;
    }
    if (!canvas->enabled()) canvas->setEnabled(true);
    // Also holds a GameOver still in its two-second wait, so its panel does not open over this
    // one.
    Time::setTimeScale(0);
    recordLevelCompleted();
    show(levelCompletePanel, true);
}

engine::Routine GamemangerScript::GameOver() {
    // Health is not looked at after the wait, so health added meanwhile does not call the game
    // over off.
    co_await engine::waitForSeconds(kGameOverDelay);
    // The level goes on behind the panel until the player chooses.
    show(gameoverPanel, true);
}

engine::Routine GamemangerScript::spawncar() {
    co_await engine::waitForSeconds(kSpawnDelay);
    auto* spawner = engine::findObjectOfType<vehicle::VehicleSpawner>();
    // The clock is already running, so the fuel drains even when no vehicle appears.
    if (!spawner) {
        engine::Debug::logError("spawncar: no vehicle spawner in the scene");
        co_return;
    }
    spawner->spawn();
}

} // namespace game
