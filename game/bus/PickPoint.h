#pragma once
// A stop where passengers wait for the bus: a trigger zone on the road. Keeping the bus standing
// still inside it for three seconds of game time in all completes a pick-up: the pick-up sound,
// one more on the shared counter, the level-complete routine once the level's number is reached,
// the driving control taken away, the stop's first two passengers sent walking to the bus (they
// give the control back when one of them boards) and the stop removed.
//
// The standing time is cumulative: driving off keeps what was stood, so a bus that stood for two
// seconds and comes back needs one more. Only a collider tagged exactly "carbody" counts, once
// for each such collider in the zone, and only while the player's vehicle reads a speed that
// rounds to 0.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <game/bus/GamemangerScript.h>

#include <vector>

namespace game {

class PickPoint : public engine::Behaviour {
public:
    static constexpr float kStandingTime = 3; // seconds of game time that complete a pick-up

    int currentLevel = 0; // the stored current level, read when the stop is created
    engine::Ref<engine::AudioSource> pickpointAudio; // on the object named "pickpointAudio"
    float totaltime = kStandingTime;                 // standing still left, in seconds of game time
    // The passengers of this stop, each carrying a MOveCivi; the first two walk.
    std::vector<engine::Ref<engine::Object>> civ;
    engine::Ref<GamemangerScript> gameManager;

    void awake() override;
    void onTriggerStay(engine::Collider& other) override;

    void reflect(engine::FieldVisitor& v) override {
        v("currentLevel", currentLevel);
        v("pickpointAudio", pickpointAudio);
        v("totaltime", totaltime);
        v("civ", civ);
        v("gameManager", gameManager);
    }

private:
    void completePickUp();
    void sendPassengersWalking();
};

} // namespace game
