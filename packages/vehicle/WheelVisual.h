#pragma once
// Makes a wheel of the vehicle's model follow its wheel collider, on the collider's object:
// the pivot goes up and down with the suspension and turns about its y axis with the steering,
// the tyre below it rolls about its x axis at the collider's wheel speed.

#include <engine/core/Core.h>

namespace vehicle {

class WheelVisual : public engine::Behaviour {
public:
    engine::Ref<engine::Object> pivot; // steered; kept in the model's frame
    engine::Ref<engine::Object> tyre;  // rolled; a child of the pivot

    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("pivot", pivot);
        v("tyre", tyre);
    }

private:
    float m_roll = 0; // degrees
};

} // namespace vehicle
