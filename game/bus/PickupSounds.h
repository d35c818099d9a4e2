#pragma once
// The one player of pickup and explosion sounds in a level scene, on an object with an audio
// source. Each sound starts from its beginning and cuts off whatever the source still plays. It
// does not look at the sound switch: with sound off the level manager has already silenced
// the whole game.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

namespace game {

class PickupSounds : public engine::Behaviour {
public:
    engine::AudioClipPtr explosionClip;
    engine::AudioClipPtr pickupClip;
    engine::Ref<engine::AudioSource> audSrc; // the source on its own object, taken at start

    void start() override;

    void PlaypickUpSound() { playFromStart(pickupClip); }
    void PlayExplosionSound() { playFromStart(explosionClip); }

    void reflect(engine::FieldVisitor& v) override {
        v("explosionClip", explosionClip);
        v("pickupClip", pickupClip);
        v("audSrc", audSrc);
    }

private:
    void playFromStart(const engine::AudioClipPtr& clip);
};

} // namespace game
