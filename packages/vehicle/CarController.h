#pragma once
// The driving part of a vehicle, on its root object with the Rigidbody: every physics step it
// reads the player's input (the keyboard and the on-screen controls), works the engine,
// gearbox, brakes and steering under the behaviour preset in force, and puts the result on
// the wheel colliders below it.
//
// The pedals: gas drives forwards; the brake pedal (down, S) brakes while the vehicle rolls
// forwards and reverses once it stands; space only brakes. With no throttle at a crawl the
// brakes hold the vehicle, so it stands truly still. With canControl off the player's input
// is ignored, the wheels straighten and the brakes hold it.

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <packages/vehicle/DriverInput.h>
#include <packages/vehicle/Drivetrain.h>
#include <packages/vehicle/MobileControls.h>
#include <packages/vehicle/Steering.h>

#include <vector>

namespace vehicle {

class CarController : public engine::Behaviour {
public:
    float currentSpeed = 0; // km/h of the body; negative when it rolls backwards
    bool canControl = true; // off: the player's input does not drive the vehicle
    // What the drive does now, for the instruments, the sound and the runner; written every
    // physics step.
    int gear = 1; // 1 and up forwards, Drivetrain::kReverse backwards
    float engineRpm = 0;
    float steerAngle = 0; // degrees of the steered wheels, positive to the right

    // Which wheels steer and which the engine drives; left empty, the wheels ahead of the
    // centre of mass steer and those behind it are driven. Every wheel brakes.
    std::vector<engine::Ref<engine::WheelCollider>> steeredWheels;
    std::vector<engine::Ref<engine::WheelCollider>> drivenWheels;
    // The on-screen controls; none: the scene's, found when needed.
    engine::Ref<MobileControls> mobileControls;

    void start() override;
    void fixedUpdate() override;
    void update() override { currentSpeed = bodySpeed(); }

    void reflect(engine::FieldVisitor& v) override {
        v("currentSpeed", currentSpeed);
        v("canControl", canControl);
        v("steeredWheels", steeredWheels);
        v("drivenWheels", drivenWheels);
        v("mobileControls", mobileControls);
        v("gear", gear);
        v("engineRpm", engineRpm);
        v("steerAngle", steerAngle);
    }

private:
    float bodySpeed() const;
    void findWheels();
    void fitTyres(const VehicleTuning& tuning);
    const MobileControls* controls();
    float drivenWheelRpm() const;
    void applyDrag(const VehicleTuning& tuning);

    engine::Rigidbody* m_body = nullptr;
    std::vector<engine::Ref<engine::WheelCollider>> m_wheels; // all of them, for the brakes
    const VehicleTuning* m_fitted = nullptr; // the tuning whose tyres the wheels wear
    Drivetrain m_drivetrain;
    Steering m_steering;
    bool m_reversing = false;
    float m_controlsLookup = 0; // seconds until the next look for on-screen controls
};

} // namespace vehicle
