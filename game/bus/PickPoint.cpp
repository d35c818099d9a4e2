#include <game/bus/MOveCivi.h>
#include <game/bus/PickPoint.h>
#include <game/bus/PickpointCounter.h>
#include <game/data/LevelTargets.h>
#include <game/data/Messages.h>
#include <game/data/ObjectNames.h>
#include <game/data/PrefKeys.h>
#include <game/data/StoredValues.h>
#include <game/data/Tags.h>
#include <packages/vehicle/CarController.h>

#include <cmath>

namespace game {

using engine::Prefs;

namespace {

// Passengers further from the bus than this stay where they are.
constexpr float kWalkingRange = 20;

} // namespace

void PickPoint::awake() {
    if (engine::Object* audio = engine::find(names::kPickpointAudio))
        pickpointAudio = audio->getComponent<engine::AudioSource>();
    gameManager = engine::findObjectOfType<GamemangerScript>();
    currentLevel = Prefs::getInt(keys::kCurrentLevel, 0);
    // Every stop of a level is created with its scene, so each run counts from 0.
    pickpointCounter = 0;
}

void PickPoint::onTriggerStay(engine::Collider& other) {
    // The speed is the player's vehicle's, whichever collider stays in the zone.
    auto* car = engine::findObjectOfType<vehicle::CarController>();
    if (other.gameObject().compareTag(tags::kCarBody) && car && std::rint(car->currentSpeed) == 0)
        totaltime -= engine::Time::fixedDeltaTime();
    if (!(totaltime < 0)) return;
    completePickUp();
}

void PickPoint::completePickUp() {
    if (Prefs::getInt(keys::kSound, values::kOn) == values::kOn && pickpointAudio)
        pickpointAudio->play();
    ++pickpointCounter;
    engine::Debug::log(
        fmt::format("{}pickpointCounter :{}", gameObject().name(), pickpointCounter));
    // Every pick-up from the level's number on starts the routine again.
    if (auto targets = levelTargets(currentLevel);
        targets && pickpointCounter >= targets->pickUps && gameManager)
        gameManager->startRoutine(messages::kLevelComplete);
    // Off until a passenger boards, at any level.
    if (auto* car = engine::findObjectOfType<vehicle::CarController>()) car->canControl = false;
    sendPassengersWalking();
    engine::destroy(gameObject());
    // Stay reports of this same physics step still arrive before the stop goes away; they
    // must not complete it again.
    totaltime = kStandingTime;
    engine::Debug::log("Destroy Pickpoint");
}

void PickPoint::sendPassengersWalking() {
    auto passenger = [&](size_t i) -> MOveCivi* {
        engine::Object* o = i < civ.size() ? civ[i].get() : nullptr;
        return o ? o->getComponent<MOveCivi>() : nullptr;
    };
    // The first passenger decides for both: too far from the bus, nobody walks. A stop left
    // with one passenger of its two sends that one; a stop with none would leave the bus locked
    // with nobody coming to give the control back, so it gives it back at once.
    MOveCivi* first = passenger(0);
    MOveCivi* second = passenger(1);
    MOveCivi* decides = first ? first : second;
    if (!decides) {
        if (auto* car = engine::findObjectOfType<vehicle::CarController>()) car->canControl = true;
        return;
    }
    if (!(decides->dif < kWalkingRange)) return;
    if (first) first->playanim();
    if (second) second->playanim();
}

} // namespace game
