/*
 * Drives all cars of one road network, a step at a time. Each step first takes the footprints of
 * the cars and the player and looks at what lies ahead of each car, then decides for all cars, and
 * only then moves them. A decision becomes room, the metres a car may still roll; room gives the
 * speed, the speed the distance along the lane, and the distance the pose. Cars come in by join
 * and go out by leave. A car's index in m_vehicles is also its index in m_feet, m_upcoming and
 * m_decisions, so that list must stay unchanged during a step.
 */
#include <engine/physics/Physics.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficVehicle.h>
#include <packages/traffic/detail/Draws.h>
#include <packages/traffic/detail/FlowTuning.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace traffic {

using namespace detail;
using detail::Footprint;
using detail::WayAhead;
using engine::Vec2;
using engine::Vec3;

namespace {

// The heading is flattened to the ground and brought back to unit length; a car pointing straight
// up or down has none, and counts as facing +z.
Footprint footprintOf(const TrafficVehicle& car) {
    const engine::Transform& t = car.transform();
    const Vec3 p = t.position(), f = t.forward();
    Vec2 forward(f.x, f.z);
    const float len = glm::length(forward);
    forward = len > 1e-4f ? forward / len : Vec2(0, 1);
    return {{p.x, p.z}, forward, car.length * 0.5f, car.width * 0.5f, p.y};
}

} // namespace

// Looks for a flow on the network's object before adding one, so cars that ask for the same
// network share one list and see each other.
TrafficFlow& TrafficFlow::of(RoadNetwork& network) {
    if (auto* flow = network.gameObject().getComponent<TrafficFlow>()) return *flow;
    return network.gameObject().addComponent<TrafficFlow>();
}

// Called on every join and step, so a change to the network that the track no longer matches is
// taken up before lane indices are used.
bool TrafficFlow::ready() {
    if (!m_network) m_network = gameObject().getComponent<RoadNetwork>();
    if (!m_network) return false;
    if (!m_track.matches(*m_network)) m_track.build(*m_network);
    return m_track.count() > 0;
}

// Joining twice does nothing. The order of joining matters later: it settles which of two mutually
// blocked cars goes first.
void TrafficFlow::join(TrafficVehicle& car) {
    if (std::find(m_vehicles.begin(), m_vehicles.end(), &car) != m_vehicles.end()) return;
    m_vehicles.push_back(&car);
    // Seeded once only, so a car that leaves and joins again goes on with its draws instead of
    // repeating its first turns.
    if (!car.m_seeded) {
        car.m_draws = detail::seedDraws(car.seed);
        car.m_seeded = true;
    }
    // Without lanes yet, it waits off them until the network has some.
    if (!ready()) {
        // -1 is the mark stepCars looks for: once there are lanes, it settles the car by where its
        // transform stands.
        car.lane = -1;
        return;
    }
    settle(car);
}

void TrafficFlow::settle(TrafficVehicle& car) {
    if (car.lane < 0 || car.lane >= m_track.count()) {
        const engine::Transform& t = car.transform();
        const Vec3 f = t.forward();
        Vec3 heading(f.x, 0, f.z);
        // A zero heading makes nearest accept lanes of any direction.
        heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : Vec3(0);
        const LanePlace at = m_network->nearest(t.position(), heading);
        car.lane = at.lane;
        car.distance = at.distance;
    }
    // With no lane running the car's way, nearest returns -1; the car stays put and is tried again
    // on the next step.
    if (car.lane < 0) return;
    car.distance = std::clamp(car.distance, 0.0f, laneLength(m_track, car.lane));
    // The old plan starts from another place, and plan only adds to what is there, so both must be
    // cleared first.
    car.m_planned = 0;
    car.m_previousLane = -1;
    plan(car);
    place(car, true);
}

void TrafficFlow::leave(TrafficVehicle& car) {
    std::erase(m_vehicles, &car);
}

// Room to stop from the track's fastest speed, v² / 2a, not from the car's own, so the plan is
// long enough before the car speeds up. At 8 m/s, a braking of 4 would need 8 m, plus the gap and
// margins.
float TrafficFlow::lookAhead(const TrafficVehicle& car) const {
    const float v = m_track.fastest();
    return car.length * 0.5f + kStandingGap + v * v / (2 * kBraking) + kLookMargin;
}

// Adds lanes to the end of the plan and never redraws those in it, so a choice once made holds.
// With 60 m wanted and 20 m left on the lane, a drawn lane of 30 m gives 50, and another of 30
// gives 80, which is enough.
void TrafficFlow::plan(TrafficVehicle& car) {
    float ahead = laneLength(m_track, car.lane) - car.distance;
    for (int k = 0; k < car.m_planned; ++k)
        ahead += laneLength(m_track, car.m_plan[static_cast<size_t>(k)]);
    int last = car.m_planned > 0 ? car.m_plan[static_cast<size_t>(car.m_planned - 1)] : car.lane;
    const float wanted = lookAhead(car);
    while (car.m_planned < TrafficVehicle::kMaxPlan && ahead < wanted) {
        const std::vector<int>& next = m_track.lane(last).next;
        // At a dead end the plan stays short; an empty plan here is how stepCars knows the car is
        // on its last lane.
        if (next.empty()) break;
        last = next[detail::draw(car.m_draws) % next.size()];
        car.m_plan[static_cast<size_t>(car.m_planned++)] = last;
        ahead += laneLength(m_track, last);
    }
}

void TrafficFlow::step(float dt) {
    // stepCars divides by dt, so a zero step must not reach it.
    if (dt <= 0 || !ready()) return;
    std::chrono::steady_clock::time_point started;
    if (m_timing) started = std::chrono::steady_clock::now();
    stepCars(dt);
    ++m_stats.steps;
    m_stats.carSteps += static_cast<long long>(m_vehicles.size());
    if (m_timing)
        m_stats.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void TrafficFlow::stepCars(float dt) {
    for (TrafficVehicle* car : m_vehicles)
        if (car->lane < 0) settle(*car);
    const size_t n = m_vehicles.size();
    m_feet.resize(n);
    m_widestCar = 0;
    for (size_t i = 0; i < n; ++i) {
        m_feet[i] = footprintOf(*m_vehicles[i]);
        m_widestCar = std::max(m_widestCar, m_feet[i].radius());
    }
    m_hasPlayer = findPlayer(m_playerFoot);
    m_grid.build(m_feet);
    m_upcoming.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (m_vehicles[i]->lane >= 0) m_upcoming[i] = upcoming(*m_vehicles[i]);

    // Every car decides on where all of them stood before any moved.
    m_decisions.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (m_vehicles[i]->lane >= 0) m_decisions[i] = decide(i);

    for (size_t i = 0; i < n; ++i) {
        TrafficVehicle& car = *m_vehicles[i];
        if (car.lane < 0) continue;
        const Decision& d = m_decisions[i];
        // Say cars 2 and 5 block each other: car 2 takes carAfter and goes on, car 5 keeps
        // carAhead and waits. If both kept carAhead, each would wait for the other.
        float carStop = d.carAhead;
        // Two cars in each other's way: the one that joined first goes on.
        if (d.blocker >= 0 &&
            m_decisions[static_cast<size_t>(d.blocker)].blocker == static_cast<int>(i) &&
            static_cast<int>(i) < d.blocker)
            carStop = d.carAfter;
        float room = std::min({d.clear, d.player, d.follow, carStop});
        // Into a junction only when the cars ahead leave room to stop beyond it, so a queue on
        // the far side never leaves a car standing across the crossing road.
        if (d.restAhead < d.boxRoom) room = std::min(room, d.boxLine);
        // A limit already overrun comes out negative, and the square root below would give NaN.
        room = std::max(room, 0.0f);
        car.m_room = room;
        // True when the player's limit is, to within a centimetre, the one that set the room;
        // kNever rules out a road clear of the player.
        car.waitingForPlayer = d.player <= room + 0.01f && d.player < WayAhead::kNever;
        // The highest speed from which comfortable braking still stops within the room: with a
        // braking of 2 and 9 m of room, 6 m/s.
        const float target = std::min(d.speedCap, std::sqrt(2 * kBraking * room));
        float v = std::min(car.speed + kAcceleration * dt, std::max(target, car.speed));
        if (car.speed > target) {
            // Too fast for what is ahead: it brakes as hard as it must to stop in the room it
            // has, in comfort when that will do, never harder than a car can.
            const float need = car.speed * car.speed / (2 * std::max(room, 1e-3f));
            // At 10 m/s with 10 m of room the need is 100 / 20 = 5 m/s². The outer max keeps one
            // step from braking below the target.
            v = std::max(target, car.speed - std::clamp(need, kBraking, kHardBraking) * dt);
        }
        // The room has the last word even when the hardest braking falls short, and the speed is
        // then taken from the metres really driven.
        const float metres = std::min(v * dt, room);
        car.speed = metres / dt;
        advance(car, metres);

        const float half = car.length * 0.5f;
        // Read after advance, which has just refilled the plan, so an empty one means no way on.
        // If reenter finds no free spot, the car waits at the end and tries again next step.
        const bool deadEnd = car.m_planned == 0 && m_track.lane(car.lane).next.empty();
        if (deadEnd && car.distance >= laneLength(m_track, car.lane) - half - 0.05f &&
            reenter(car, i))
            place(car, true);
        else if (metres > 0)
            // A waiting car keeps its pose, so the physics world has nothing to move.
            place(car, false);
    }
}

// Carries what is left over into the next lane: at 49.5 m of a 50 m lane, 1.2 m more puts the car
// 0.7 m into the next. The loop lets one step cross several short lanes.
void TrafficFlow::advance(TrafficVehicle& car, float metres) {
    car.distance += metres;
    while (car.m_planned > 0 && car.distance > laneLength(m_track, car.lane)) {
        car.distance -= laneLength(m_track, car.lane);
        car.m_previousLane = car.lane;
        car.lane = car.m_plan[0];
        std::copy(car.m_plan.begin() + 1, car.m_plan.begin() + car.m_planned, car.m_plan.begin());
        --car.m_planned;
    }
    // Without a planned lane to go on to, the car stops at the lane's end.
    car.distance = std::min(car.distance, laneLength(m_track, car.lane));
    plan(car);
}

// Changes the car only once the drawn entry lane proves free; a failed try uses up just the draw,
// so the next may pick another entry. The caller must then place the car by teleport.
bool TrafficFlow::reenter(TrafficVehicle& car, size_t self) {
    const std::vector<int>& entries = m_track.entries();
    if (entries.empty()) return false;
    const int lane = entries[detail::draw(car.m_draws) % entries.size()];
    const float half = car.length * 0.5f;
    const float at = std::min(half + kStopSetback, laneLength(m_track, lane));
    const Vec3 p = m_track.point(lane, at);
    const Vec2 spot(p.x, p.z);
    for (size_t j = 0; j < m_feet.size(); ++j)
        if (j != self && glm::distance(spot, m_feet[j].centre) <
                             half + m_feet[j].halfLength + kStandingGap + kReentryRoom)
            return false;
    if (m_hasPlayer && glm::distance(spot, m_playerFoot.centre) <
                           half + m_playerFoot.radius() + kStandingGap + kReentryRoom)
        return false;
    car.lane = lane;
    car.distance = at;
    car.speed = 0;
    // Otherwise the rear axle would be looked up on the lane the car has just left.
    car.m_previousLane = -1;
    car.m_planned = 0;
    plan(car);
    return true;
}

// Metres count from the start of the car's lane. With a previous lane of 40 m, -1.5 is its 38.5 m
// mark; on a 30 m lane, 32 is 2 m into the first planned lane.
Vec3 TrafficFlow::pointAlong(const TrafficVehicle& car, float metres,
                             detail::SegmentHint& hint) const {
    if (metres < 0) {
        if (car.m_previousLane >= 0)
            return m_track.point(car.m_previousLane,
                                 laneLength(m_track, car.m_previousLane) + metres, hint);
        return m_track.point(car.lane, metres, hint);
    }
    int lane = car.lane;
    for (int k = 0;; ++k) {
        const float len = laneLength(m_track, lane);
        if (metres <= len || k == car.m_planned) return m_track.point(lane, metres, hint);
        metres -= len;
        lane = car.m_plan[static_cast<size_t>(k)];
    }
}

// Sets two axle points on the lanes and puts the car midway between them, facing from rear to
// front, so it swings through a bend gradually, even across a lane's end.
void TrafficFlow::place(TrafficVehicle& car, bool teleport) {
    const float axle = car.length * kAxleShare;
    const Vec3 front = pointAlong(car, car.distance + axle, car.m_frontHint);
    const Vec3 rear = pointAlong(car, car.distance - axle, car.m_rearHint);
    const Vec3 centre = (front + rear) * 0.5f;
    const float span = glm::length(front - rear);
    // Axle points that coincide give no direction, so the last heading stays.
    const Vec3 along = span > 1e-4f ? (front - rear) / span : car.m_heading;
    engine::Transform& t = car.transform();
    if (teleport) {
        const engine::Quat rotation = engine::math::lookRotation(along);
        car.m_heading = along;
        if (auto* body = car.gameObject().getComponent<engine::Rigidbody>())
            body->placeAt(centre, rotation);
        else
            t.setPositionAndRotation(centre, rotation);
        return;
    }
    // A kinematic body glides to its new pose over the physics step, pushing what is in its way
    // at its real speed. On a straight it only moves on.
    if (glm::dot(along, car.m_heading) > 1 - 1e-6f) {
        t.setPosition(centre);
    } else {
        // m_heading is the heading last applied, so bends too slight to turn the car in one step
        // add up until they do.
        car.m_heading = along;
        t.setPositionAndRotation(centre, engine::math::lookRotation(along));
    }
}

// The box is measured again only when the tag leads to another object; its place and heading are
// read on every call.
bool TrafficFlow::findPlayer(Footprint& out) {
    if (playerTag.empty()) return false;
    engine::Object* player = engine::findWithTag(playerTag);
    if (!player) return false;
    const engine::Transform& t = player->transform();
    if (m_player.get() != player) {
        // Measured once per vehicle: the box of its solid colliders in its own space.
        m_player = player;
        // Starts inside out, so if no solid box is found lo stays above hi and the default bus
        // size is used.
        Vec2 lo(WayAhead::kNever), hi(-WayAhead::kNever);
        for (engine::BoxCollider* box : player->getComponentsInChildren<engine::BoxCollider>()) {
            if (box->isTrigger || !box->enabled()) continue;
            const engine::Transform& bt = box->transform();
            for (int c = 0; c < 8; ++c) {
                // The three bits of c pick a corner: 5 is +x, -y, +z.
                const Vec3 sign(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                // Goes through world space, so boxes on turned or shifted child objects are
                // measured along the vehicle's own axes.
                const Vec3 local = t.inverseTransformPoint(
                    bt.transformPoint(box->center + box->size * 0.5f * sign));
                lo = glm::min(lo, Vec2(local.x, local.z));
                hi = glm::max(hi, Vec2(local.x, local.z));
            }
        }
        if (lo.x <= hi.x) {
            m_playerCentre = (lo + hi) * 0.5f;
            m_playerHalfLength = (hi.y - lo.y) * 0.5f;
            m_playerHalfWidth = (hi.x - lo.x) * 0.5f;
        } else {
            m_playerCentre = Vec2(0);
            m_playerHalfLength = kBusHalfLength;
            m_playerHalfWidth = kBusHalfWidth;
        }
    }
    const Vec3 centre = t.transformPoint(Vec3(m_playerCentre.x, 0, m_playerCentre.y));
    const Vec3 f = t.forward();
    Vec2 forward(f.x, f.z);
    const float len = glm::length(forward);
    forward = len > 1e-4f ? forward / len : Vec2(0, 1);
    out = {{centre.x, centre.z}, forward, m_playerHalfLength, m_playerHalfWidth, t.position().y};
    return true;
}

} // namespace traffic
