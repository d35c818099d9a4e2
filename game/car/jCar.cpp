/*
 * Builds the car's wheel physics in start() and drives it from fixedUpdate(), which does nothing
 * until start() has run to its end. Each physics step flows one way: inputs, gearbox, wanted
 * engine speed, wheel speeds, drive torque, then the colliders and the sound. The order matters,
 * because the gear settled early in the step picks the ratio used later in it, while the gearbox
 * itself judges by the engine speed left from the step before.
 */
#include <game/car/jCar.h>
#include <game/data/ObjectNames.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

// A visible wheel the scene left unset: the set-up stops where it meets one.
struct WheelNotConnected : std::runtime_error {
    WheelNotConnected() : std::runtime_error("wheel not connected to script!") {}
};

// The positive remainder in [0, 360): 350 + 20 gives 10, 10 - 20 gives 350.
float wrapDegrees(float a) {
    // fmod keeps the sign of its first argument, so -10 stays -10 and needs a full turn added.
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would fall outside
    // the half-open range.
    return r >= 360 ? 0 : r;
}

} // namespace

void jCar::reflect(engine::FieldVisitor& v) {
    v("checkForActive", checkForActive);
    v("geri", geri);
    v("wheelFR", wheelFR);
    v("wheelFL", wheelFL);
    v("wheelBR", wheelBR);
    v("wheelBL", wheelBL);
    v("direksiyon", direksiyon);
    v("suspensionDistance", suspensionDistance);
    v("springs", springs);
    v("dampers", dampers);
    v("wheelRadius", wheelRadius);
    v("FrontWheelRadius", FrontWheelRadius);
    v("BackWheelRadius", BackWheelRadius);
    v("isTractor", isTractor);
    v("brakeButton", brakeButton);
    v("torque", torque);
    v("brakeTorque", brakeTorque);
    v("wheelWeight", wheelWeight);
    v("shiftCentre", shiftCentre);
    v("speed", speed);
    v("maxSteerAngle", maxSteerAngle);
    v("wheelDrive", wheelDrive);
    v("shiftDownRPM", shiftDownRPM);
    v("shiftUpRPM", shiftUpRPM);
    v("idleRPM", idleRPM);
    v("fwdStiffness", fwdStiffness);
    v("swyStiffness", swyStiffness);
    v("gears", gears);
    v("automatic", automatic);
    v("killEngineSoundTimeout", killEngineSoundTimeout);
    v("currentGear", currentGear);
}

float jCar::CurrentSpeed() const {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    // Metres per second times 3.6 gives km/h, so 10 reads as 36; a car without a rigidbody reads
    // 0.
    return body ? glm::length(body->velocity()) * 3.6f : 0.0f;
}

jCar::WheelData jCar::SetWheelParams(const engine::Ref<engine::Object>& wheel, float maxSteer,
                                     bool motor) {
    if (!wheel) throw WheelNotConnected();
    engine::Object& go =
        engine::Engine::current().createObject(std::string(names::kWheelCollider), &gameObject());
    go.transform().setPosition(wheel->transform().position());
    auto& col = go.addComponent<engine::WheelCollider>();
    col.motorTorque = 0;
    WheelData w;
    w.transform = wheel.get();
    w.go = &go;
    w.col = &col;
    // Must be read after the move above: moveVisibleWheel() measures a hanging wheel's height from
    // it.
    w.startPos = go.transform().localPosition();
    w.maxSteer = maxSteer;
    w.motor = motor;
    w.rotation = 0;
    return w;
}

void jCar::tune(engine::WheelCollider& col, bool front) const {
    col.suspensionDistance = suspensionDistance;
    col.suspensionSpring.spring = springs;
    col.suspensionSpring.damper = dampers;
    col.radius = isTractor ? (front ? FrontWheelRadius : BackWheelRadius) : wheelRadius;
    col.mass = wheelWeight;
    col.forwardFriction.extremumSlip = 2;
    col.forwardFriction.asymptoteSlip = 20;
    col.forwardFriction.asymptoteValue = 5000;
    col.forwardFriction.stiffness = fwdStiffness;
    col.sidewaysFriction.asymptoteSlip = 2;
    col.sidewaysFriction.asymptoteValue = 7500;
    col.sidewaysFriction.stiffness = swyStiffness;
    // Nine million: the car all but never slides sideways. A tractor keeps the collider's own.
    if (!isTractor) col.sidewaysFriction.extremumValue = 9000000;
}

void jCar::start() {
    const bool frontDrive = wheelDrive == JWheelDrive::Front || wheelDrive == JWheelDrive::All;
    const bool backDrive = wheelDrive == JWheelDrive::Back || wheelDrive == JWheelDrive::All;
    wheels.clear();
    try {
        wheels.push_back(SetWheelParams(wheelFR, maxSteerAngle, frontDrive));
        wheels.push_back(SetWheelParams(wheelFL, maxSteerAngle, frontDrive));
        wheels.push_back(SetWheelParams(wheelBR, 0, backDrive));
        wheels.push_back(SetWheelParams(wheelBL, 0, backDrive));
    } catch (const WheelNotConnected& e) {
        // Colliders made before the unset wheel remain, untuned, but m_ready is not set, so
        // fixedUpdate() returns at once.
        engine::Debug::logError(e.what());
        return;
    }
    // Relies on the push order above: indexes 0 and 1 are the front wheels, which decides the
    // radius a tractor's wheel gets.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (auto* col = wheels[i].col.get()) tune(*col, i < 2);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>())
        body->setCenterOfMass(body->centerOfMass() + shiftCentre);
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (!audioSource)
        engine::Debug::log("No audio source, add one to the car with looping engine noise (but "
                           "can be turned off");
    m_ready = true;
}

// Both shift methods share shiftDelay, so an upshift at 12 s also holds back a downshift until 13
// s. A refused shift leaves the delay as it was.
void jCar::ShiftUp() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now < shiftDelay) return;
    if (currentGear < static_cast<int>(gears.size()) - 1) {
        currentGear += 1;
        shiftDelay = now + 1.0f;
    }
}

void jCar::ShiftDown() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now < shiftDelay) return;
    // Index 0, reverse, is the floor.
    if (currentGear >= 1) {
        currentGear -= 1;
        shiftDelay = now + 0.1f;
    }
}

void jCar::moveVisibleWheel(WheelData& w, float dt) {
    engine::WheelCollider& col = *w.col;
    // One rpm is 6 degrees per second, so 60 rpm over a 0.02 s step turns the wheel 7.2 degrees.
    w.rotation = wrapDegrees(w.rotation + dt * col.rpm() * 360.0f / 60.0f);
    if (!w.transform) return;
    engine::Transform& t = w.transform->transform();
    t.setLocalEulerAngles({w.rotation, col.steerAngle, 0});
    engine::Vec3 p = t.localPosition();
    engine::WheelHit hit;
    float height;
    if (col.getGroundHit(hit)) {
        // The gap between tyre and ground along the car's up axis: a centre 0.5 above the contact
        // point with radius 0.4 leaves 0.1, and the model drops by that much.
        const float d = glm::dot(t.position() - hit.point, transform().up()) - col.radius;
        height = p.y - d; // the tyre sits on the ground
    } else {
        height = w.startPos.y - suspensionDistance; // hanging fully out
    }
    t.setLocalPosition({p.x, height, p.z});
}

void jCar::fixedUpdate() {
    if (!m_ready) return;
    const float dt = engine::Time::fixedDeltaTime();

    // 1. Inputs.
    brake = true;
    // These values stand while checkForActive is set but inactive: the car brakes, with no
    // throttle and straight wheels.
    float accel = 0, steer = 0;
    if (!checkForActive || checkForActive->activeInHierarchy()) {
        brake = brakeButton;
        accel = speed;
        steer = direksiyon ? -direksiyon->GetAngle() : 0.0f;
        engine::Debug::logf("acce{}", speed);
    }

    // 2. Automatic gearbox.
    if (automatic) {
        // The branches exclude each other, so at most one shift is tried per step.
        const int g = currentGear;
        if (accel < 0 && g == 1)
            ShiftDown();
        else if (accel > 0 && g == 0)
            ShiftUp();
        else if (accel > 0 && motorRPM > shiftUpRPM)
            ShiftUp();
        else if (motorRPM < shiftDownRPM && g >= 2)
            ShiftDown();
        // Reads currentGear again, not g, so a shift into reverse counts at once: accel -1 becomes
        // 1, and the negative ratio of gear 0 supplies the direction.
        if (currentGear == 0) accel = -accel;
    }

    // 3. Reverse asked for in first gear, but not given: brake instead.
    if (accel < 0 && currentGear == 1) {
        // Happens when shiftDelay refused the downshift or the gearbox is manual. Zeroing
        // wantedRPM skips its slow decay, so step 11 cuts the motor torque of any driven wheel
        // still turning.
        brake = true;
        accel = 0;
        wantedRPM = 0;
    }

    // 4. The wanted engine speed moves a tenth of the way to the throttle's.
    wantedRPM = 0.1f * (kMaxRPM * accel) + 0.9f * wantedRPM;

    // 5. Wheel speeds; visible wheels spin, steer and ride the suspension.
    float rpmSum = 0;
    // Counts driven wheels that have a collider; the sum is averaged only from two up, so having
    // none never divides by zero.
    int driven = 0;
    for (WheelData& w : wheels) {
        if (!w.col) continue;
        if (w.motor) {
            rpmSum += w.col->rpm();
            ++driven;
        }
        moveVisibleWheel(w, dt);
    }

    // 6. to 10. Engine speed, efficiency and drive torque.
    const float r = driven >= 2 ? rpmSum / static_cast<float>(driven) : rpmSum;
    totaldist += dt * r * rpmtodist;
    // A gear outside the table gives ratio 0, hence no drive torque, instead of an out-of-range
    // read.
    const float ratio = currentGear >= 0 && currentGear < static_cast<int>(gears.size())
                            ? gears[static_cast<size_t>(currentGear)]
                            : 0.0f;
    // Wheels at 200 rpm in first gear (ratio 9) aim for 1800; from rest the first step gives 90.
    // fabs keeps the engine speed positive in reverse.
    motorRPM = std::min(0.95f * motorRPM + 0.05f * std::fabs(r * ratio), kMaxRPM);
    int band = static_cast<int>(motorRPM / efficiencyTableStep);
    // At the 5500 cap the division gives 22, one past the last index, so the clamp is needed. 1800
    // rpm falls in band 7, efficiency 1.
    band = std::clamp(band, 0, static_cast<int>(efficiencyTable.size()) - 1);
    const float efficiency = efficiencyTable[static_cast<size_t>(band)];
    // With torque 100, ratio 9 and efficiency 1 this is 90; in gear 0 it is negative.
    const float driveTorque = torque * ratio * efficiency * 0.1f;

    // 11. Torques and steering on the colliders.
    for (WheelData& w : wheels) {
        if (!w.col) continue;
        engine::WheelCollider& col = *w.col;
        // At a steady drive torque of 90 the forward branch gives 90, then 171, closing on 900.
        // The geri branch keeps less of the old torque and levels off near -300.
        if (w.motor) {
            // The wheel's speed is held against the wanted engine speed as it stands, without
            // the gear ratio.
            if (std::fabs(col.rpm()) > std::fabs(wantedRPM))
                col.motorTorque = 0;
            else if (!geri)
                col.motorTorque = 0.9f * col.motorTorque + driveTorque;
            else
                col.motorTorque = 0.7f * col.motorTorque - driveTorque;
        }
        col.brakeTorque = brake ? brakeTorque : 0.0f;
        // Rear wheels have maxSteer 0 and stay straight; a steer of 0.5 turns the front ones 15
        // degrees at the default lock.
        col.steerAngle = steer * w.maxSteer;
    }

    // 12. Engine sound.
    playEngineSound();
}

void jCar::playEngineSound() {
    if (!audioSource) return;
    const float time = engine::Time::time();
    // With the upshift speed at idle the rise is a step: silent idle pitch, then the top.
    const float span = shiftUpRPM - idleRPM;
    const float rise =
        span != 0 ? 2.5f * (motorRPM - idleRPM) / span : (motorRPM > idleRPM ? 9.0f : 0.0f);
    // With idle at 500 and upshift at 2500, 1500 rpm gives pitch 2.25; below idle the clamp holds
    // it at 1.
    audioSource->pitch = std::clamp(1 + rise, 1.0f, 10.0f);
    if (motorRPM > 100) {
        if (!audioSource->isPlaying()) audioSource->play();
        // Pushed forward on every step above 100 rpm, so the timeout runs from the last such step.
        killEngine = time + killEngineSoundTimeout;
    } else if (audioSource->isPlaying() && time > killEngine) {
        audioSource->stop();
    }
}

} // namespace game
