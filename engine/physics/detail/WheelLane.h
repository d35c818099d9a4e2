#pragma once
// A wheel as one physics step's substeps see it. At the start of the step every wheel of a
// vehicle copies its settings, its spin and the ground its probe found into the vehicle's row of
// lanes; the substeps then work through that short row and a copy of the body's motion, rather
// than through the components and Bullet's body for every push, and the step's last substep
// hands the results back to the components.

#include <engine/physics/WheelCollider.h>

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

struct WheelLane {
    WheelCollider* wheel = nullptr;
    // The ground for the step: a plane through the probe's hit, and what it belongs to.
    bool probeHit = false;
    btVector3 planePoint{0, 0, 0}, planeNormal{0, 1, 0};
    Collider* ground = nullptr;
    btRigidBody* groundBody = nullptr; // when the ground is a moving body
    // Mount point, suspension up and steered heading in the body's (centre of mass) frame.
    btVector3 mountLocal{0, 0, 0}, upLocal{0, 1, 0}, steeredLocal{0, 0, 1};
    // The settings, made safe once per step.
    float radius = 0.5f; // never below 1 cm
    float travel = 0;    // suspension distance, never negative
    float reach = 0;     // travel + radius: the farthest the ground may be from the mount
    float spring = 0;    // N/m
    float rest = 0;      // compression at the rest point, metres
    float preload = 0;   // the spring's force at the rest point: the sprung weight, newtons
    float damper = 0;    // N s/m
    float inertia = 0;   // of the wheel about its axle
    float motorTorque = 0;
    float brakeTorque = 0; // never negative
    float dampingRate = 0; // rolling resistance
    WheelFrictionCurve forwardFriction, sidewaysFriction;
    // The body's response at the contact, from the step's first substep on the ground.
    bool responseKnown = false;
    float normalResponse = 0, forwardResponse = 0, sidewaysResponse = 0;
    // The current substep.
    bool grounded = false;
    btVector3 up{0, 1, 0}, contact{0, 0, 0};
    float hitDistance = 0;
    float compression = 0;
    float load = 0; // suspension force, newtons
    // Carried from substep to substep, and back to the component at the end of the step.
    float omega = 0;     // rad/s
    float spinAngle = 0; // degrees
};

} // namespace engine::detail
