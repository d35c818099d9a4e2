#include <app/autopilot/Autopilot.h>
#include <app/autopilot/PurePursuit.h>
#include <app/autopilot/SpeedPlan.h>
#include <app/autopilot/StandingPlace.h>
#include <app/autopilot/TrafficAhead.h>
#include <game/data/ObjectNames.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/Steering.h>
#include <packages/vehicle/VehicleTuning.h>

#include <algorithm>
#include <cmath>

namespace app::autopilot {

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kKmhPerMs = 3.6f;
// The level's road network sits on an object of this name.
constexpr std::string_view kRoadNetwork = "RoadNetwork";

// Closer than this (metres, along the bus and across it) to a stop's centre, the bus is in
// its zone and stands.
constexpr float kInStopAlong = 1.5f;
constexpr float kInStopAcross = 3;
// A stop this far behind the bus (metres) in its own line is backed onto, not driven round to.
constexpr float kBackUpTo = 15;
constexpr float kBackingKmh = 5;
// Centre to centre, what the bus keeps from the traffic in front of it (metres).
constexpr float kTrafficGap = 13;
// Off the plan by this much (metres), the bus plans again. Otherwise it keeps its plan: planned
// anew from a lane it drives the wrong way, it would start from the lane beside it.
constexpr float kOffPlan = 6;
// Wanting to go and not moving for this long (seconds) means it has run into something.
constexpr float kStuckAfter = 2.5f;
constexpr float kUnstickFor = 2.5f;
// Below this (km/h) the car holds itself on its brakes with the pedals off; the brake pedal is
// let go before it, since held at a stand it would reverse.
constexpr float kLetBrakeGo = 2.2f;
// Standing this long (seconds) behind a vehicle that does not move off, the bus goes round it
// (from at least this far behind it, centre to centre, metres; else it backs away first) and is
// back in its lane once this far past it.
constexpr float kGiveWayFor = 8;
constexpr float kRoomToPass = 15;
constexpr float kPassedBy = 12;
// The way on this far (metres) along the plan pointing back at more than about 115 degrees
// from the bus's heading (the cosine) means turning round; to the right only when it lies well
// to the right, else across the road to the left, where the room is.
constexpr float kTurnLook = 12;
constexpr float kTurnIfBehind = -0.42f;
constexpr float kTurnRightIf = 0.5f;
// How often (seconds) the hazards are looked for again, and the speed they are passed at.
constexpr float kSurveyEvery = 2;
constexpr float kSideStepKmh = 25;
constexpr float kSettleKmh = 15;

const vehicle::MobileControls* controlsOf(vehicle::CarController& car) {
    if (car.mobileControls) return car.mobileControls.get();
    return engine::findObjectOfType<vehicle::MobileControls>();
}

const traffic::RoadNetwork* roadNetwork() {
    Object* o = engine::find(kRoadNetwork);
    return o ? o->getComponent<traffic::RoadNetwork>() : nullptr;
}

} // namespace

std::string_view Autopilot::describe(Doing d) {
    switch (d) {
    case Doing::NoBus:
        return "no bus";
    case Doing::Held:
        return "held";
    case Doing::Driving:
        return "driving";
    case Doing::AtStop:
        return "at the stop";
    case Doing::Waiting:
        return "waiting behind traffic";
    case Doing::Backing:
        return "backing onto the stop";
    case Doing::Unsticking:
        return "backing away";
    case Doing::TurningRound:
        return "turning round";
    case Doing::NoStop:
        return "no stop left";
    }
    return "";
}

Object* Autopilot::findBus() {
    if (m_bus && m_bus->activeInHierarchy()) return m_bus.get();
    for (Object* o : m_engine.objectsNamed(game::names::kPlayerVehicle))
        if (o->activeInHierarchy() && o->getComponent<vehicle::CarController>()) return o;
    auto* car = engine::findObjectOfType<vehicle::CarController>();
    return car ? &car->gameObject() : nullptr;
}

bool Autopilot::measureBus(Object& bus) {
    auto* car = bus.getComponent<vehicle::CarController>();
    auto axle = [&](const std::vector<engine::Ref<engine::WheelCollider>>& wheels, float& z) {
        float sum = 0;
        int n = 0;
        for (const auto& w : wheels)
            if (w) {
                sum += bus.transform().inverseTransformPoint(w->transform().position()).z;
                ++n;
            }
        if (n > 0) z = sum / static_cast<float>(n);
        return n > 0;
    };
    float front = 0, back = 0;
    if (car && axle(car->steeredWheels, front) && axle(car->drivenWheels, back) &&
        front - back > 1) {
        m_rearAxle = -back;
        m_wheelbase = front - back;
        return true;
    }
    return false;
}

void Autopilot::letGo() {
    m_hands.letGo(m_engine.input());
    m_gasOn = m_brakeOn = false;
}

void Autopilot::replanIfDue(Object& bus, Object* stop) {
    const Vec3 at = bus.transform().position();
    float offset = 0;
    if (m_planned) m_along = m_plan.path.project(at, m_along, offset);
    if (m_planned && stop == m_planFor.get() && offset < kOffPlan) return;
    m_planFor = stop;
    m_planned = true;
    // Choosing the stop this frame planned the way there from here already.
    if (std::optional<RoutePlan> chosen = m_nextStop.takePlan(stop))
        m_plan = std::move(*chosen);
    else
        m_plan = planRoute(roadNetwork(), at, bus.transform().forward(), standingPlace(*stop));
    m_along = m_plan.path.project(at, offset);
}

ControlWish Autopilot::holdSpeed(float want, float speed) {
    if (want < 0.5f) {
        m_gasOn = false;
        m_brakeOn = speed > kLetBrakeGo;
        return {0, m_gasOn, m_brakeOn};
    }
    if (speed < want - 1.5f) m_gasOn = true;
    if (speed > want) m_gasOn = false;
    if (speed > want + 3 && speed > kLetBrakeGo) m_brakeOn = true;
    if (speed < want + 1 || speed < kLetBrakeGo) m_brakeOn = false;
    if (m_brakeOn) m_gasOn = false;
    return {0, m_gasOn, m_brakeOn};
}

ControlWish Autopilot::decide(Object& bus, Object* stop) {
    auto& car = *bus.getComponent<vehicle::CarController>();
    const float dt = engine::Time::deltaTime();
    const float speed = car.currentSpeed; // km/h
    const Vec3 at = bus.transform().position();
    const Vec3 forward = flatUnit(bus.transform().forward());

    if (m_unstickFor > 0) {
        m_unstickFor -= dt;
        m_doing = Doing::Unsticking;
        if (m_unstickFor <= 0) m_planned = false;
        return {0, false, true};
    }
    if (!stop) {
        m_doing = Doing::NoStop;
        return holdSpeed(0, speed);
    }

    // The stop as the driver sees it through the windscreen.
    const Vec3 toStop = stop->transform().position() - at;
    const Vec3 right = rightOf(forward);
    const float before = glm::dot(toStop, forward), across = glm::dot(toStop, right);
    if (std::fabs(across) < kInStopAcross) {
        if (std::fabs(before) < kInStopAlong) {
            m_doing = Doing::AtStop;
            m_stuckFor = 0;
            return holdSpeed(0, speed);
        }
        if (before < 0 && before > -kBackUpTo) {
            m_doing = Doing::Backing;
            m_gasOn = false;
            // The brake pedal brakes a bus still rolling on and then reverses it.
            if (speed > -kBackingKmh + 1) m_brakeOn = true;
            if (speed < -kBackingKmh - 1) m_brakeOn = false;
            return {0, false, m_brakeOn};
        }
    }

    const vehicle::SteeringTuning& steering =
        vehicle::tuningFor(vehicle::GlobalSettings::behaviourPreset()).steering;
    const float lock = vehicle::steeringLock(steering, speed);
    const float steeringNow = lock > 0 ? car.steerAngle / lock : 0;
    if (m_turn.active()) {
        m_doing = Doing::TurningRound;
        const ControlWish wish = m_turn.drive(forward, speed, steeringNow, at, dt);
        if (m_turn.active()) return wish;
        m_planned = false; // facing the other way now: the way on from here
    }

    replanIfDue(bus, stop);
    const Path& path = m_plan.path;
    // The way on lies behind the bus (a dead end, or a stop back the way it came): turn round.
    const Vec3 wayOn = path.direction(m_along + kTurnLook);
    if (glm::dot(wayOn, forward) < kTurnIfBehind) {
        const bool toTheRight = glm::dot(wayOn, rightOf(forward)) > kTurnRightIf;
        m_turn.begin(wayOn, !toTheRight);
        m_doing = Doing::TurningRound;
        return m_turn.drive(forward, speed, steeringNow, at, dt);
    }
    const float v = std::fabs(speed) / kKmhPerMs;
    const Pose pose{at - forward * m_rearAxle, forward};
    // Round the hazards in the way: the point pursued stands off the path beside them.
    m_surveyIn -= dt;
    if (m_surveyIn <= 0) {
        m_hazards.survey();
        m_surveyIn = kSurveyEvery;
    }
    const float ahead = m_along + lookahead(v);
    const float step = m_hazards.sideStep(path, m_along, ahead);
    const Vec3 dir = path.direction(ahead);
    const float angle = pursuitAngle(path.at(ahead) + rightOf(dir) * step, pose, m_wheelbase);
    const float steer = lock > 0 ? std::clamp(angle / lock, -1.0f, 1.0f) : 0;

    const std::optional<InTheWay> inTheWay =
        trafficAhead(path, m_along, bus, {}, m_hazards.passing());
    std::optional<float> blocked;
    if (inTheWay) blocked = inTheWay->at - kTrafficGap;
    SpeedLimits limits;
    limits.wheelbase = m_wheelbase;
    limits.lowSpeedLock = steering.lowSpeedLock;
    limits.highSpeedLock = steering.highSpeedLock;
    limits.lockFadeSpeed = steering.lockFadeSpeed;
    float want = plannedSpeed(path, m_along, m_plan.stopAt, blocked, limits) * kKmhPerMs;
    if (std::fabs(step) > 0.5f) want = std::min(want, kSideStepKmh);
    // Out of a bend into a stop just past it: slow enough to settle on the line before it
    // reaches the passengers.
    if (!m_plan.straightIn && m_plan.stopAt - m_along < kStraightInOver)
        want = std::min(want, kSettleKmh);
    m_doing = blocked && want < 1 ? Doing::Waiting : Doing::Driving;
    if (giveUpWaiting(inTheWay, dt)) return {0, false, true};

    if (m_doing == Doing::Driving && want > 8 && std::fabs(speed) < 1) {
        m_stuckFor += dt;
        if (m_stuckFor > kStuckAfter) {
            m_stuckFor = 0;
            m_unstickFor = kUnstickFor;
        }
    } else {
        m_stuckFor = 0;
    }
    ControlWish wish = holdSpeed(want, speed);
    wish.steer = steer;
    wish.steering = steeringNow;
    return wish;
}

bool Autopilot::giveUpWaiting(const std::optional<InTheWay>& inTheWay, float dt) {
    // Passed, or gone: back to the lane.
    if (Object* passed = m_hazards.passing()) {
        float offset = 0;
        const float at = m_plan.path.project(passed->transform().position(), m_along, offset);
        if (!passed->activeInHierarchy() || at < m_along - kPassedBy || offset > kOffPlan)
            m_hazards.pass(nullptr);
    }
    if (m_doing != Doing::Waiting || !inTheWay || !inTheWay->standing) {
        m_waitedFor = 0;
        return false;
    }
    if (inTheWay->what != m_waitingFor.get()) {
        m_waitingFor = inTheWay->what;
        m_waitedFor = 0;
    }
    m_waitedFor += dt;
    if (m_waitedFor < kGiveWayFor) return false;
    // It is not moving off: round it, from far enough back to swing out.
    m_waitedFor = 0;
    m_hazards.pass(inTheWay->what);
    if (inTheWay->at - m_along < kRoomToPass) {
        m_unstickFor = kUnstickFor;
        m_doing = Doing::Unsticking;
        return true;
    }
    return false;
}

void Autopilot::drive() {
    Object* bus = findBus();
    if (!bus) {
        letGo();
        m_doing = Doing::NoBus;
        return;
    }
    if (bus != m_bus.get()) {
        m_bus = bus;
        m_planned = false;
        m_unstickFor = m_stuckFor = 0;
        m_surveyIn = 0;
        m_measured = false;
        m_turn.stop();
    }
    // The wheels sit where they are on the body: measured once a bus.
    if (!m_measured) m_measured = measureBus(*bus);
    auto& car = *bus->getComponent<vehicle::CarController>();
    if (!car.canControl || engine::Time::timeScale() <= 0) {
        letGo();
        m_doing = Doing::Held;
        m_stuckFor = 0;
        return;
    }
    const ControlWish wish = decide(*bus, m_nextStop.find(*bus, roadNetwork()));
    m_hands.work(m_engine.input(), m_controls == Controls::OnScreen ? controlsOf(car) : nullptr,
                 wish);
}

} // namespace app::autopilot
