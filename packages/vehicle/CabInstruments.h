#pragma once
// The driver's instruments in a vehicle's cab, on any object of the vehicle below the root
// with the car controller: the steering wheel turns with the steered wheels (through the
// steering's gearing) and the speedometer's needle sweeps with the speed.
//
// Both turn about their local z axis, clockwise as the driver looks along +z: the steering
// wheel from the pose it had when the component started, the needle (pointing along +y in
// its own mesh) from straight up on its dial.

#include <engine/core/Core.h>

namespace vehicle {

class CarController;

class CabInstruments : public engine::Behaviour {
public:
    engine::Ref<engine::Object> steeringWheel;
    engine::Ref<engine::Object> speedNeedle;
    float steeringRatio = 16;  // turns of the steering wheel per turn of the steered wheels
    float needleAtZero = -120; // degrees from straight up at a standstill
    float needleDegreesPerKmh = 3;
    float needleStop = 120; // the needle's stop, degrees from straight up

    void start() override;
    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("steeringWheel", steeringWheel);
        v("speedNeedle", speedNeedle);
        v("steeringRatio", steeringRatio);
        v("needleAtZero", needleAtZero);
        v("needleDegreesPerKmh", needleDegreesPerKmh);
        v("needleStop", needleStop);
    }

    // Degrees from straight up the needle shows at `kmh`.
    float needleAngle(float kmh) const;

private:
    CarController* m_car = nullptr;
    engine::Quat m_wheelRest{1, 0, 0, 0};
};

} // namespace vehicle
