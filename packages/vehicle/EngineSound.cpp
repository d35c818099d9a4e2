/*
 * Sets the audio source's pitch each frame from the engine speed the car controller last wrote,
 * and pauses it while the time scale is 0.
 */
#include <engine/audio/AudioSource.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/EngineSound.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/VehicleTuning.h>

namespace vehicle {

void EngineSound::update() {
    auto* source = gameObject().getComponent<engine::AudioSource>();
    auto* car = gameObject().getComponent<CarController>();
    if (!source || !car) return;
    if (engine::Time::timeScale() == 0) {
        if (source->isPlaying()) source->pause();
        return;
    }
    if (!source->isPlaying()) source->play();
    const EngineTuning& e = tuningFor(GlobalSettings::behaviourPreset()).engine;
    const float span = std::max(e.redlineRpm - e.idleRpm, 1.0f);
    // With idle 600 and redline 2600, 1600 rpm gives 0.5, so the default pitches yield 1.25.
    const float t = engine::math::clamp01((car->engineRpm - e.idleRpm) / span);
    source->pitch = engine::math::lerp(idlePitch, redlinePitch, t);
}

} // namespace vehicle
