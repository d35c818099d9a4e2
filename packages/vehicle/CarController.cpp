#include <packages/vehicle/CarController.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/Pedals.h>

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kMsToKmh = 3.6f;
// Throttle fades out over this much speed (km/h) below the top speed.
constexpr float kLimiterBand = 5;
// The drive eases off from this share of the steering's cornering pull to that share plus
// the band.
constexpr float kEaseFrom = 0.8f, kEaseBand = 0.2f;
// Drag only matters, and only keeps the body from resting, above this speed (m/s).
constexpr float kDragFromSpeed = 1;
// How often (seconds) a vehicle without on-screen controls looks for them again.
constexpr float kControlsLookupInterval = 1;

void fill(std::vector<engine::Ref<engine::WheelCollider>>& list,
          const std::vector<engine::WheelCollider*>& wheels) {
    for (engine::WheelCollider* w : wheels)
        list.emplace_back(w);
}

} // namespace

void CarController::start() {
    m_body = gameObject().getComponent<engine::Rigidbody>();
    m_fitted = nullptr;
    findWheels();
}

void CarController::findWheels() {
    const auto wheels = gameObject().getComponentsInChildren<engine::WheelCollider>();
    m_wheels.clear();
    fill(m_wheels, wheels);
    if (!steeredWheels.empty() || !drivenWheels.empty()) return;
    std::vector<engine::WheelCollider*> front, back;
    const engine::Vec3 com = m_body ? m_body->centerOfMass() : engine::Vec3(0);
    for (engine::WheelCollider* w : wheels) {
        const engine::Vec3 mount =
            transform().inverseTransformPoint(w->transform().transformPoint(w->center));
        (mount.z > com.z ? front : back).push_back(w);
    }
    fill(steeredWheels, front);
    fill(drivenWheels, back);
}

void CarController::fitTyres(const VehicleTuning& tuning) {
    if (m_fitted == &tuning) return;
    m_fitted = &tuning;
    for (const auto& w : m_wheels) {
        if (!w) continue;
        w->forwardFriction = tuning.forwardFriction;
        w->sidewaysFriction = tuning.sidewaysFriction;
    }
}

const MobileControls* CarController::controls() {
    if (mobileControls) return mobileControls.get();
    m_controlsLookup -= engine::Time::deltaTime();
    if (m_controlsLookup > 0) return nullptr;
    m_controlsLookup = kControlsLookupInterval;
    mobileControls = engine::findObjectOfType<MobileControls>();
    return mobileControls.get();
}

float CarController::bodySpeed() const {
    if (!m_body) return 0;
    const engine::Vec3 v = m_body->velocity();
    const float speed = glm::length(v) * kMsToKmh;
    return glm::dot(v, transform().forward()) < 0 ? -speed : speed;
}

float CarController::drivenWheelRpm() const {
    float sum = 0;
    int n = 0;
    for (const auto& w : drivenWheels)
        if (w) {
            sum += w->rpm();
            ++n;
        }
    return n > 0 ? sum / static_cast<float>(n) : 0;
}

void CarController::applyDrag(const VehicleTuning& tuning) {
    const engine::Vec3 v = m_body->velocity();
    const float speed = glm::length(v);
    if (speed <= kDragFromSpeed) return;
    // The tyres' rolling resistance comes in over the first metre a second, so a vehicle
    // creeping away from rest is not jerked back.
    const float weight = m_body->mass * std::fabs(engine::Physics::gravity().y);
    const float rolling =
        tuning.rollingResistance * weight * std::min(speed - kDragFromSpeed, 1.0f);
    m_body->addForce(-v * ((tuning.airDrag * speed * speed + rolling) / speed));
}

void CarController::fixedUpdate() {
    if (!m_body) return;
    const float dt = engine::Time::deltaTime();
    const VehicleTuning& tuning = tuningFor(GlobalSettings::behaviourPreset());
    fitTyres(tuning);
    currentSpeed = bodySpeed();

    const DriverInput input = canControl ? DriverInput::read(controls()) : DriverInput{};
    Pedals pedals = pedalsFor(input, currentSpeed, m_reversing);
    m_reversing = pedals.reverse;
    if (!canControl) pedals.brake = 1;
    // Standing or crawling with no throttle: the brakes hold it where it is.
    if (pedals.throttle <= 0 && std::fabs(currentSpeed) < tuning.holdSpeed) pedals.brake = 1;

    const float limit = m_reversing ? tuning.maxReverseSpeed : tuning.maxSpeed;
    const float along = m_reversing ? -currentSpeed : currentSpeed;
    float throttle = pedals.throttle * engine::math::clamp01((limit - along) / kLimiterBand);
    // Cornering near the pull its lock allows, the drive eases off (as a bus's stability
    // control does), so full lock at speed swings it round without speeding it up.
    if (const float c = tuning.steering.cornering; c > 0) {
        const float sideways =
            std::fabs(m_body->angularVelocity().y) * std::fabs(currentSpeed) / kMsToKmh;
        throttle *= engine::math::clamp01((kEaseFrom + kEaseBand - sideways / c) / kEaseBand);
    }
    m_drivetrain.step(tuning, pedals.brake > 0 ? 0 : throttle, m_reversing, drivenWheelRpm(), dt);
    m_steering.step(tuning.steering, input.steer, currentSpeed, dt);
    gear = m_drivetrain.gear();
    engineRpm = m_drivetrain.engineRpm();
    steerAngle = m_steering.angle();

    int driven = 0;
    for (const auto& w : drivenWheels)
        driven += w ? 1 : 0;
    const float motor = pedals.brake > 0 || driven == 0
                            ? 0
                            : m_drivetrain.wheelTorque() / static_cast<float>(driven);
    for (const auto& w : drivenWheels)
        if (w) w->motorTorque = motor;
    for (const auto& w : steeredWheels)
        if (w) w->steerAngle = m_steering.angle();
    for (const auto& w : m_wheels)
        if (w) w->brakeTorque = pedals.brake * tuning.brakeTorque;
    applyDrag(tuning);
}

} // namespace vehicle
