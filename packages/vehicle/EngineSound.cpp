/*
 * Maps the car's engine speed linearly onto the audio source's pitch, taking the idle and redline
 * speeds from the behaviour preset in force.
 */
#include <engine/audio/AudioSource.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/EngineSound.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/VehicleTuning.h>

namespace vehicle {

void EngineSound::update() {
    engine::Object& self = gameObject();
    const Parts& parts = m_parts.get(self.scene().engine(), [&] {
        return Parts{self.getComponent<engine::AudioSource>(), self.getComponent<CarController>()};
    });
    engine::AudioSource* source = parts.source;
    CarController* car = parts.car;
    if (!source || !car) return;
    // Returning here keeps play() below from restarting the hum in the same frozen frame.
    if (engine::Time::timeScale() == 0) {
        if (source->isPlaying()) source->pause();
        return;
    }
    if (!source->isPlaying()) source->play();
    const EngineTuning& e = tuningFor(GlobalSettings::behaviourPreset()).engine;
    // At least 1, so equal idle and redline speeds cannot divide by zero.
    const float span = std::max(e.redlineRpm - e.idleRpm, 1.0f);
    const float t = engine::math::clamp01((car->engineRpm - e.idleRpm) / span);
    // Halfway up the range, the default pitches give 0.8 + 0.5 * 0.9 = 1.25.
    source->pitch = engine::math::lerp(idlePitch, redlinePitch, t);
}

} // namespace vehicle
