#pragma once
// The drivable car of the car stages. On its first frame it puts a wheel collider under each of
// its four visible wheels (children named "WheelCollider") and tunes them; then every physics
// step it reads its inputs, runs a small engine and gearbox and drives the colliders:
//
//   - `speed`, the throttle (the gas pedal writes 1 and 0; below 0 asks for reverse),
//   - `brakeButton` (the brake pedal and the pause panel),
//   - the steering wheel's angle (`direksiyon`),
//   - `geri`, the reverse flag, and `currentGear` (the gear toggle and the gear button).
//
// The engine speed follows the driven wheels through the gear ratio, capped at 5500 rpm; the
// drive torque is the gear ratio times an efficiency that peaks between 1750 and 2250 rpm. The
// motor torque builds up step by step (toward ten times the drive torque) and is cut while a
// driven wheel turns faster than the throttle's wanted engine speed. The engine sound's pitch
// follows the engine speed and the sound stops a few seconds after the engine has wound down.
//
// A visible wheel left unset stops the set-up at that wheel with the error
// "wheel not connected to script!"; such a car stands still and does nothing more.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/WheelCollider.h>
#include <game/car/Direction1.h>
#include <game/car/JWheelDrive.h>

#include <array>
#include <vector>

namespace game {

class jCar : public engine::Behaviour {
public:
    // One wheel: the visible model and the collider object made for it.
    struct WheelData {
        engine::Ref<engine::Object> transform; // the visible wheel model
        engine::Ref<engine::Object> go;        // carries the collider, a child of the car
        engine::Ref<engine::WheelCollider> col;
        engine::Vec3 startPos{0}; // local position of `go` right after it was made
        float rotation = 0;       // spin of the visible wheel, degrees in [0, 360)
        float maxSteer = 0;       // degrees at full lock; 0 for a wheel that does not steer
        bool motor = false;       // driven
    };

    engine::Ref<engine::Object> checkForActive; // when set, inputs count only while it is active
    bool geri = false;                          // reverse flag: the drive torque acts backwards
    engine::Ref<engine::Object> wheelFR;
    engine::Ref<engine::Object> wheelFL;
    engine::Ref<engine::Object> wheelBR;
    engine::Ref<engine::Object> wheelBL;
    engine::Ref<Direction1> direksiyon; // the steering wheel
    float suspensionDistance = 0.1f;    // metres
    float springs = 0;                  // spring rate; the scene gives it
    float dampers = 2;
    float wheelRadius = 0.4f;      // metres, all four unless isTractor
    float FrontWheelRadius = 1.5f; // metres, when isTractor
    float BackWheelRadius = 1.5f;  // metres, when isTractor
    bool isTractor = false;
    bool brakeButton = false;
    float torque = 100;
    float brakeTorque = 2000; // on every wheel while braking
    float wheelWeight = 300;  // kilograms per wheel
    engine::Vec3 shiftCentre{0};
    float speed = 0; // throttle, 1 full; negative asks the automatic gearbox for reverse
    float maxSteerAngle = 30;
    JWheelDrive wheelDrive = JWheelDrive::Front;
    float shiftDownRPM = 1500;
    float shiftUpRPM = 2500;
    float idleRPM = 500;
    float fwdStiffness = 0.1f;
    float swyStiffness = 0.1f;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f}; // index 0 reverse, 1 first gear
    bool automatic = true;
    float killEngineSoundTimeout = 3; // seconds at 100 rpm or below before the sound stops
    int currentGear = 1;

    // Speed of the body, km/h.
    float CurrentSpeed() const;
    int CurrentGear() const { return currentGear; }
    float MotorRPM() const { return motorRPM; }
    bool MotorRunning() const { return audioSource && audioSource->isPlaying(); }
    float TotalDistance() const { return totaldist; }

    // One gear up or down, unless a change less than 1 s (up) or 0.1 s (down) ago blocks it.
    void ShiftUp();
    void ShiftDown();

    void start() override;
    void fixedUpdate() override;
    void reflect(engine::FieldVisitor& v) override;

    // Internal state that the tests and the runner read.
    float WantedRPM() const { return wantedRPM; }
    float ShiftDelay() const { return shiftDelay; }
    bool Braking() const { return brake; }
    const std::vector<WheelData>& Wheels() const { return wheels; }

    static constexpr float kMaxRPM = 5500;
    static constexpr std::array<float, 22> kEfficiencyTable = {
        0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
        0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

private:
    WheelData SetWheelParams(const engine::Ref<engine::Object>& wheel, float maxSteer, bool motor);
    void tune(engine::WheelCollider& col, bool front) const;
    void moveVisibleWheel(WheelData& w, float dt);
    void playEngineSound();

    float totaldist = 0;
    float rpmtodist = 0; // never assigned, so the distance stays 0
    float wantedRPM = 0;
    float motorRPM = 0;
    float killEngine = 0; // game time after which a slow engine's sound stops
    bool brake = false;
    float shiftDelay = 0; // seconds since the scene loaded; earliest next gear change
    std::array<float, 22> efficiencyTable = kEfficiencyTable;
    float efficiencyTableStep = 250;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<WheelData> wheels;
    bool m_ready = false; // the set-up ran to its end
};

} // namespace game
