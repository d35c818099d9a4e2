#pragma once
// The engine's hum, on the vehicle's root beside its car controller and audio source: the
// pitch rises with the engine speed, and the hum rests while the game is frozen.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <engine/core/KeptLookup.h>

namespace vehicle {

class CarController;

class EngineSound : public engine::Behaviour {
public:
    float idlePitch = 0.8f;    // at idle
    float redlinePitch = 1.7f; // at the redline

    void update() override;

    void reflect(engine::FieldVisitor& v) override {
        v("idlePitch", idlePitch);
        v("redlinePitch", redlinePitch);
    }

private:
    // The source and the car beside it, looked for again only when components come or go.
    struct Parts {
        engine::AudioSource* source = nullptr;
        CarController* car = nullptr;
    };
    engine::KeptLookup<Parts> m_parts;
};

} // namespace vehicle
