#include <engine/physics/Physics.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficVehicle.h>
#include <packages/traffic/detail/Draws.h>

#include <algorithm>
#include <cmath>

namespace traffic {

using detail::Footprint;
using detail::WayAhead;
using engine::Vec2;
using engine::Vec3;

namespace {

// A car keeps this much room beyond half its width either side of its way: wide enough for a
// car that strays into its lane, narrow enough that the next lane's traffic passes by.
constexpr float kSideMargin = 0.35f;
// What stands this far above or below a car's way is on another road (a bridge, a ramp).
constexpr float kLevelSpan = 3.5f;
// A car waiting at a light stops with its front this far before its lane's end.
constexpr float kStopSetback = 0.5f;
// A car that stopped at a light may stand this far past the stop line and still wait.
constexpr float kLineSlack = 0.25f;
// Look beyond the distance needed to brake from the fastest lane's speed.
constexpr float kLookMargin = 6;
// The axles sit this share of the length before and behind the centre; the body points from
// the rear axle's place on the lanes to the front one's, so it turns through a corner.
constexpr float kAxleShare = 0.3f;
// A car that comes back into the level needs this much room around where it appears.
constexpr float kReentryRoom = 4;
// At a crossing: the farthest a car waits back from it, and the speed by which a waiting car
// judges how soon it would be there.
constexpr float kMaxClearance = 8;
constexpr float kCrawl = 2;
// The player's vehicle, when it has no solid box to measure: a bus.
constexpr float kBusHalfLength = 5.7f, kBusHalfWidth = 1.3f;

float laneLength(const detail::LaneTrack& track, int lane) {
    return track.lane(lane).length;
}

Footprint footprintOf(const TrafficVehicle& car) {
    const engine::Transform& t = car.transform();
    const Vec3 p = t.position(), f = t.forward();
    Vec2 forward(f.x, f.z);
    const float len = glm::length(forward);
    forward = len > 1e-4f ? forward / len : Vec2(0, 1);
    return {{p.x, p.z}, forward, car.length * 0.5f, car.width * 0.5f, p.y};
}

} // namespace

TrafficFlow& TrafficFlow::of(RoadNetwork& network) {
    if (auto* flow = network.gameObject().getComponent<TrafficFlow>()) return *flow;
    return network.gameObject().addComponent<TrafficFlow>();
}

bool TrafficFlow::ready() {
    if (!m_network) m_network = gameObject().getComponent<RoadNetwork>();
    if (!m_network) return false;
    if (!m_track.matches(*m_network)) m_track.build(*m_network);
    return m_track.count() > 0;
}

void TrafficFlow::join(TrafficVehicle& car) {
    if (std::find(m_vehicles.begin(), m_vehicles.end(), &car) != m_vehicles.end()) return;
    m_vehicles.push_back(&car);
    if (!car.m_seeded) {
        car.m_draws = detail::seedDraws(car.seed);
        car.m_seeded = true;
    }
    if (!ready()) {
        car.lane = -1;
        return;
    }
    if (car.lane < 0 || car.lane >= m_track.count()) {
        const engine::Transform& t = car.transform();
        const Vec3 f = t.forward();
        Vec3 heading(f.x, 0, f.z);
        heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : Vec3(0);
        const LanePlace at = m_network->nearest(t.position(), heading);
        car.lane = at.lane;
        car.distance = at.distance;
    }
    if (car.lane < 0) return;
    car.distance = std::clamp(car.distance, 0.0f, laneLength(m_track, car.lane));
    car.m_planned = 0;
    car.m_previousLane = -1;
    plan(car);
    place(car, true);
}

void TrafficFlow::leave(TrafficVehicle& car) {
    std::erase(m_vehicles, &car);
}

float TrafficFlow::lookAhead(const TrafficVehicle& car) const {
    const float v = m_track.fastest();
    return car.length * 0.5f + kStandingGap + v * v / (2 * kBraking) + kLookMargin;
}

void TrafficFlow::plan(TrafficVehicle& car) {
    float ahead = laneLength(m_track, car.lane) - car.distance;
    for (int k = 0; k < car.m_planned; ++k)
        ahead += laneLength(m_track, car.m_plan[static_cast<size_t>(k)]);
    int last = car.m_planned > 0 ? car.m_plan[static_cast<size_t>(car.m_planned - 1)] : car.lane;
    const float wanted = lookAhead(car);
    while (car.m_planned < TrafficVehicle::kMaxPlan && ahead < wanted) {
        const std::vector<int>& next = m_track.lane(last).next;
        if (next.empty()) break;
        last = next[detail::draw(car.m_draws) % next.size()];
        car.m_plan[static_cast<size_t>(car.m_planned++)] = last;
        ahead += laneLength(m_track, last);
    }
}

void TrafficFlow::buildWay(const TrafficVehicle& car, float reach) {
    m_way.clear();
    m_way.add(m_track.point(car.lane, car.distance));
    int lane = car.lane;
    for (int k = 0; m_way.length() < reach; ++k) {
        const detail::TrackLane& l = m_track.lane(lane);
        for (size_t p = 0; p < l.points.size() && m_way.length() < reach; ++p)
            if (lane != car.lane || l.at[p] > car.distance)
                if (!m_way.add(l.points[p])) return;
        if (k == car.m_planned) return;
        lane = car.m_plan[static_cast<size_t>(k)];
    }
}

TrafficLight* TrafficFlow::lightAt(int lane) const {
    engine::Object* o = m_network->lanes[static_cast<size_t>(lane)].light.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    TrafficLight* light = o->getComponent<TrafficLight>();
    return light && light->enabled() ? light : nullptr;
}

TrafficFlow::Decision TrafficFlow::decide(size_t i) {
    const TrafficVehicle& car = *m_vehicles[i];
    const float half = car.length * 0.5f, reach = lookAhead(car);
    Decision d;
    d.clear = d.follow = d.carAhead = d.carAfter = d.restAhead = d.boxLine = d.boxRoom =
        WayAhead::kNever;
    d.speedCap = m_track.lane(car.lane).speed;

    // Along its lanes: the lights at their ends, a dead end, slower lanes.
    float endAt = laneLength(m_track, car.lane) - car.distance; // from the car's centre
    int lane = car.lane;
    for (int k = 0;; ++k) {
        if (TrafficLight* light = lightAt(lane)) {
            const float line = endAt - half - kStopSetback;
            // It stops unless it is too near to stop at all (it went on at amber and the
            // light turned), which it judges the same way from amber on, so it keeps to its
            // choice while it brakes.
            const bool stops = line >= -kLineSlack && light->signal() != Signal::Green &&
                               car.speed * car.speed <= 2 * kHardBraking * (line + kLineSlack);
            if (stops) d.clear = std::min(d.clear, std::max(line, 0.0f));
        }
        if (k == car.m_planned) {
            if (m_track.lane(lane).next.empty())
                d.clear = std::min(d.clear, std::max(endAt - half, 0.0f));
            break;
        }
        if (endAt - half > reach) break;
        // The first junction ahead (lanes that cross others) and what it takes to get through.
        const int next = car.m_plan[static_cast<size_t>(k)];
        const float line = endAt - half - kStopSetback;
        if (d.boxLine == WayAhead::kNever && !m_track.lane(next).crossings.empty() &&
            line >= -kLineSlack &&
            car.speed * car.speed <= 2 * kHardBraking * (line + kLineSlack)) {
            float exitAt = endAt;
            for (int b = k; b < car.m_planned; ++b) {
                const detail::TrackLane& inside = m_track.lane(car.m_plan[static_cast<size_t>(b)]);
                if (inside.crossings.empty()) break;
                exitAt += inside.length;
            }
            d.boxLine = std::max(line, 0.0f);
            d.boxRoom = exitAt + half + kStandingGap;
        }
        lane = next;
        const float speed = m_track.lane(lane).speed, toIt = std::max(endAt - half, 0.0f);
        d.speedCap = std::min(d.speedCap, std::sqrt(speed * speed + 2 * kBraking * toIt));
        endAt += laneLength(m_track, lane);
    }

    buildWay(car, reach);
    const float strip = car.width * 0.5f + kSideMargin;
    const Vec2 here = m_feet[i].centre;
    if (m_hasPlayer && glm::distance(here, m_playerFoot.centre) < reach + m_playerFoot.radius()) {
        const float s = m_way.meets(m_playerFoot, strip, kLevelSpan);
        if (s < WayAhead::kNever) d.clear = std::min(d.clear, s - half - kStandingGap);
    }
    // Cars coming into a merge or a crossing ahead may be anywhere within sight of it, off the
    // way itself.
    float pad = m_widestCar;
    const Upcoming& mine = m_upcoming[i];
    for (int k = 0; k < mine.count; ++k) {
        const detail::TrackLane& l = m_track.lane(mine.lanes[static_cast<size_t>(k)]);
        if ((k > 0 && l.merge) || !l.crossings.empty()) {
            pad += reach;
            break;
        }
    }
    m_grid.near(m_way.lo() - Vec2(pad), m_way.hi() + Vec2(pad), [&](int j) {
        if (static_cast<size_t>(j) == i) return;
        // Where it is bound to stop at the latest: behind where that car may go this step.
        const float onward = std::min(m_vehicles[static_cast<size_t>(j)]->m_room, reach);
        // Cars whose lanes meet keep the order their lanes give them; only cars whose lanes
        // never meet are judged by the room they take up on the way.
        bool related = false;
        const float follow = sharedLaneGap(i, static_cast<size_t>(j), related);
        d.follow = std::min(d.follow, follow);
        d.restAhead = std::min(d.restAhead, follow + onward);
        d.clear = std::min(d.clear, crossingGap(i, static_cast<size_t>(j), related));
        if (related) return;
        const float s = m_way.meets(m_feet[static_cast<size_t>(j)], strip, kLevelSpan);
        if (s == WayAhead::kNever) return;
        const float gap = s - half - kStandingGap;
        d.restAhead = std::min(d.restAhead, gap + onward);
        if (gap < d.carAhead) {
            d.carAfter = d.carAhead;
            d.carAhead = gap;
            d.blocker = j;
        } else {
            d.carAfter = std::min(d.carAfter, gap);
        }
    });
    return d;
}

// Two cars whose lanes run into one lane keep their order on it: the one nearer to that lane's
// start (the first to join on a tie) is ahead, and the other keeps a standing gap behind where
// it will be. Judged along the lanes, so a car waits for its turn well before the merge.
float TrafficFlow::sharedLaneGap(size_t i, size_t j, bool& related) const {
    const Upcoming& mine = m_upcoming[i];
    const Upcoming& theirs = m_upcoming[j];
    for (int a = 0; a < mine.count; ++a) {
        for (int b = 0; b < theirs.count; ++b) {
            if (mine.lanes[static_cast<size_t>(a)] != theirs.lanes[static_cast<size_t>(b)])
                continue;
            related = true;
            const float me = mine.startAt[static_cast<size_t>(a)];
            const float them = theirs.startAt[static_cast<size_t>(b)];
            if (them > me || (them == me && j > i)) return WayAhead::kNever;
            return (me - them) - (m_vehicles[i]->length + m_vehicles[j]->length) * 0.5f -
                   kStandingGap;
        }
    }
    return WayAhead::kNever;
}

// Where a car's lanes cross another car's, the one that would reach the crossing first goes
// first (a car already in it before all), and the other waits with its front clear of the
// first one's path, until the first one's rear has cleared the crossing. Judged ahead of time,
// a turn across the oncoming lanes waits for the oncoming cars before it starts across.
float TrafficFlow::crossingGap(size_t i, size_t j, bool& related) const {
    const Upcoming& mine = m_upcoming[i];
    const Upcoming& theirs = m_upcoming[j];
    const TrafficVehicle& me = *m_vehicles[i];
    const TrafficVehicle& them = *m_vehicles[j];
    float room = WayAhead::kNever;
    for (int a = 0; a < mine.count; ++a) {
        for (const detail::Crossing& c :
             m_track.lane(mine.lanes[static_cast<size_t>(a)]).crossings) {
            for (int b = 0; b < theirs.count; ++b) {
                if (theirs.lanes[static_cast<size_t>(b)] != c.other) continue;
                related = true;
                const float cosine = std::sqrt(std::max(0.0f, 1 - c.sine * c.sine));
                // How far before the crossing a front stays out of the other car's path.
                auto clearance = [&](const TrafficVehicle& self, const TrafficVehicle& other) {
                    return std::min(
                        kMaxClearance,
                        (other.width * 0.5f + kSideMargin + self.width * 0.5f * cosine) / c.sine);
                };
                const float myClear = clearance(me, them), theirClear = clearance(them, me);
                const float myEntry =
                    mine.startAt[static_cast<size_t>(a)] + c.at - me.length * 0.5f - myClear;
                const float theirEntry = theirs.startAt[static_cast<size_t>(b)] + c.otherAt -
                                         them.length * 0.5f - theirClear;
                // Either one through and clear of it: nothing to wait for.
                if (myEntry < -(me.length + 2 * myClear) ||
                    theirEntry < -(them.length + 2 * theirClear))
                    break;
                const float myTime = myEntry / std::max(me.speed, kCrawl);
                const float theirTime = theirEntry / std::max(them.speed, kCrawl);
                if (theirTime < myTime || (theirTime == myTime && j < i))
                    room = std::min(room, myEntry);
                break;
            }
        }
    }
    return room;
}

TrafficFlow::Upcoming TrafficFlow::upcoming(const TrafficVehicle& car) const {
    Upcoming u;
    u.lanes[0] = car.lane;
    u.startAt[0] = -car.distance;
    u.count = 1;
    float at = laneLength(m_track, car.lane) - car.distance;
    for (int k = 0; k < car.m_planned; ++k) {
        const int lane = car.m_plan[static_cast<size_t>(k)];
        u.lanes[static_cast<size_t>(u.count)] = lane;
        u.startAt[static_cast<size_t>(u.count)] = at;
        ++u.count;
        at += laneLength(m_track, lane);
    }
    return u;
}

void TrafficFlow::step(float dt) {
    if (dt <= 0 || !ready()) return;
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
        float carStop = d.carAhead;
        // Two cars in each other's way: the one that joined first goes on.
        if (d.blocker >= 0 &&
            m_decisions[static_cast<size_t>(d.blocker)].blocker == static_cast<int>(i) &&
            static_cast<int>(i) < d.blocker)
            carStop = d.carAfter;
        float room = std::min({d.clear, d.follow, carStop});
        // Into a junction only when the cars ahead leave room to stop beyond it, so a queue on
        // the far side never leaves a car standing across the crossing road.
        if (d.restAhead < d.boxRoom) room = std::min(room, d.boxLine);
        room = std::max(room, 0.0f);
        car.m_room = room;
        const float target = std::min(d.speedCap, std::sqrt(2 * kBraking * room));
        float v = std::min(car.speed + kAcceleration * dt, std::max(target, car.speed));
        if (car.speed > target) {
            // Too fast for what is ahead: it brakes as hard as it must to stop in the room it
            // has, in comfort when that will do, never harder than a car can.
            const float need = car.speed * car.speed / (2 * std::max(room, 1e-3f));
            v = std::max(target, car.speed - std::clamp(need, kBraking, kHardBraking) * dt);
        }
        const float metres = std::min(v * dt, room);
        car.speed = metres / dt;
        advance(car, metres);

        const float half = car.length * 0.5f;
        const bool deadEnd = car.m_planned == 0 && m_track.lane(car.lane).next.empty();
        if (deadEnd && car.distance >= laneLength(m_track, car.lane) - half - 0.05f &&
            reenter(car, i))
            place(car, true);
        else if (metres > 0)
            // A waiting car keeps its pose, so the physics world has nothing to move.
            place(car, false);
    }
}

void TrafficFlow::advance(TrafficVehicle& car, float metres) {
    car.distance += metres;
    while (car.m_planned > 0 && car.distance > laneLength(m_track, car.lane)) {
        car.distance -= laneLength(m_track, car.lane);
        car.m_previousLane = car.lane;
        car.lane = car.m_plan[0];
        std::copy(car.m_plan.begin() + 1, car.m_plan.begin() + car.m_planned, car.m_plan.begin());
        --car.m_planned;
    }
    car.distance = std::min(car.distance, laneLength(m_track, car.lane));
    plan(car);
}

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
    car.m_previousLane = -1;
    car.m_planned = 0;
    plan(car);
    return true;
}

Vec3 TrafficFlow::pointAlong(const TrafficVehicle& car, float metres) const {
    if (metres < 0) {
        if (car.m_previousLane >= 0)
            return m_track.point(car.m_previousLane,
                                 laneLength(m_track, car.m_previousLane) + metres);
        return m_track.point(car.lane, metres);
    }
    int lane = car.lane;
    for (int k = 0;; ++k) {
        const float len = laneLength(m_track, lane);
        if (metres <= len || k == car.m_planned) return m_track.point(lane, metres);
        metres -= len;
        lane = car.m_plan[static_cast<size_t>(k)];
    }
}

void TrafficFlow::place(TrafficVehicle& car, bool teleport) {
    const float axle = car.length * kAxleShare;
    const Vec3 front = pointAlong(car, car.distance + axle);
    const Vec3 rear = pointAlong(car, car.distance - axle);
    const Vec3 centre = (front + rear) * 0.5f;
    const Vec3 along = front - rear;
    engine::Transform& t = car.transform();
    const engine::Quat rotation =
        glm::length(along) > 1e-4f ? engine::math::lookRotation(along) : t.rotation();
    engine::Rigidbody* body = car.gameObject().getComponent<engine::Rigidbody>();
    if (teleport && body)
        body->placeAt(centre, rotation);
    else
        // A kinematic body glides to its new pose over the physics step, pushing what is in
        // its way at its real speed.
        t.setPositionAndRotation(centre, rotation);
}

bool TrafficFlow::findPlayer(Footprint& out) {
    if (playerTag.empty()) return false;
    engine::Object* player = engine::findWithTag(playerTag);
    if (!player) return false;
    const engine::Transform& t = player->transform();
    if (m_player.get() != player) {
        // Measured once per vehicle: the box of its solid colliders in its own space.
        m_player = player;
        Vec2 lo(WayAhead::kNever), hi(-WayAhead::kNever);
        for (engine::BoxCollider* box : player->getComponentsInChildren<engine::BoxCollider>()) {
            if (box->isTrigger || !box->enabled()) continue;
            const engine::Transform& bt = box->transform();
            for (int c = 0; c < 8; ++c) {
                const Vec3 sign(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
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
