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
    // A turn about one axis, normalised as the transform keeps it, worked out again only when
    // its angle changes: the steering holds still on the straight, a standing bus's tyres too.
    class KeptTurn {
    public:
        explicit KeptTurn(const engine::Vec3& axis) : m_axis(axis) {}
        const engine::Quat& at(float degrees);

    private:
        engine::Vec3 m_axis;
        bool m_known = false;
        float m_degrees = 0;
        engine::Quat m_unit{1, 0, 0, 0};
    };

    float m_roll = 0; // degrees
    KeptTurn m_steer{engine::math::kUp}, m_rolled{engine::math::kRight};
};

} // namespace vehicle
