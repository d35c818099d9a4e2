#pragma once
// The level manager of a bus level: one per level scene. It opens the level frozen behind the
// tap-to-start overlay, sets the level's targets, drains the fuel and shows health, pick-ups and
// fuel every frame, takes the commands of the level's buttons, and ends the run: game over when
// the fuel runs out (at once) or the health is gone (two seconds later), level complete through
// its "LevelComplete" routine.

#include <engine/core/Core.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/ShownValue.h>

#include <string>
#include <utility>

namespace game {

class GamemangerScript : public engine::Behaviour {
public:
    int CurrentLevel = 0;
    engine::Ref<engine::Object> gameoverPanel;
    engine::Ref<engine::Object> levelCompletePanel;
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<engine::Object> taptoStart;
    float carHealth = 100; // percent points, no upper bound
    engine::Ref<engine::Text> carhealthText;
    engine::Ref<engine::Text> pickPoints;
    engine::Ref<engine::Text> timer;
    int totalPickPoints = 0;
    float BusFuelAmount = 0; // seconds of game time

    void awake() override;
    void update() override;

    // Every button of the level: "main", "retry", "resume", "pause", "changeView", "next" and
    // "taptostart"; any other command does nothing.
    void OnMyClick(const std::string& idname);
    void CarDamage(float damagefactor);
    void Adhealth(float health);
    void AdFuelAmount(float fuel);

    engine::Routine LevelComplete();
    engine::Routine GameOver();
    engine::Routine spawncar();

    void GameResume();
    void GamePaused();
    void ChangeView();
    void InitBehavior();

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override;

private:
    void showHealth();
    void showPickUps();
    void drainFuel();
    void startGameOverIfDead();

    // The HUD's numbers, formatted again only when they change.
    engine::ShownValue<float> m_healthShown, m_fuelShown;
    engine::ShownValue<std::pair<int, int>> m_pickUpsShown; // pick-ups, out of
};

} // namespace game
