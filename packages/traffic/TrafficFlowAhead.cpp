// What a car of the traffic sees ahead on its way, each physics step: the lights and junctions
// of its lanes, the cars it follows or must let go first, and the player's vehicle.

#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficVehicle.h>
#include <packages/traffic/detail/Flat.h>
#include <packages/traffic/detail/FlowTuning.h>

#include <algorithm>
#include <cmath>

namespace traffic {

using namespace detail;
using engine::Vec2;
using engine::Vec3;

void TrafficFlow::buildWay(const TrafficVehicle& car, float reach, const engine::Vec3& start) {
    m_way.clear();
    m_way.add(start);
    // On the car's own lane the way goes on from the first point past the car (its points lie
    // in order along it), each time the plan comes round to that lane.
    const detail::TrackLane& own = m_track.lane(car.lane);
    const auto past = static_cast<size_t>(
        std::upper_bound(own.at.begin(), own.at.end(), car.distance) - own.at.begin());
    int lane = car.lane;
    for (int k = 0; m_way.length() < reach; ++k) {
        const detail::TrackLane& l = m_track.lane(lane);
        // Whether the last point the way took is this lane's point before p, so the step to p
        // is the lane's own.
        bool follows = false;
        for (size_t p = lane == car.lane ? past : 0; p < l.points.size() && m_way.length() < reach;
             ++p) {
            const int before = m_way.size();
            const bool room = follows
                                  ? m_way.add(l.points[p], l.stepDir[p - 1], l.stepLength[p - 1])
                                  : m_way.add(l.points[p]);
            if (!room) return;
            follows = m_way.size() > before;
        }
        if (k == car.m_planned) return;
        lane = car.m_plan[static_cast<size_t>(k)];
    }
}

inline const detail::RouteFacts& TrafficFlow::routeFacts(TrafficVehicle& car) const {
    if (!car.m_route.matches(m_track.build(), car.lane, car.m_planned, car.m_plan)) learnRoute(car);
    return car.m_route;
}

void TrafficFlow::learnRoute(TrafficVehicle& car) const {
    detail::RouteFacts& f = car.m_route;
    f.track = m_track.build();
    f.lane = car.lane;
    f.planned = car.m_planned;
    f.plan = car.m_plan;
    const detail::TrackLane* last = &m_track.lane(car.lane);
    f.joined = !last->crossings.empty();
    f.bounded = !last->points.empty();
    f.longestStep = last->longestStep;
    for (int k = 0; k < car.m_planned; ++k) {
        const int lane = car.m_plan[static_cast<size_t>(k)];
        const detail::TrackLane& l = m_track.lane(lane);
        f.joined = f.joined || l.merge || !l.crossings.empty();
        if (!f.bounded) continue;
        if (l.points.empty() || lane == car.lane) {
            f.bounded = false;
            continue;
        }
        f.longestStep =
            std::max({f.longestStep, l.longestStep,
                      glm::distance(flat(last->points.back()), flat(l.points.front()))});
        last = &l;
    }
}

float TrafficFlow::wayBound(const TrafficVehicle& car, const detail::RouteFacts& route,
                            float reach) const {
    // The way stops growing at the first point that takes it to `reach`, so it is at most one
    // step longer than that, and no point of it lies farther from its start than its length.
    // A step is one between neighbouring points of a lane, from a lane's end to the next one's
    // start, or either of those lengthened by the points the way passes over as too close. (A
    // plan that comes round to the car's lane again jumps to the car's place on it, and a car
    // off its lane's ends starts the way off the lane: not told.)
    if (!route.bounded || !(car.distance >= 0 && car.distance <= laneLength(m_track, car.lane)))
        return WayAhead::kNever;
    // Well over what rounding takes from the lengths summed along the way.
    return (reach + route.longestStep + WayAhead::kJoinGap) * 1.001f + 0.01f;
}

TrafficLight* TrafficFlow::lightAt(int lane) const {
    engine::Object* o = m_network->lanes[static_cast<size_t>(lane)].light.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    TrafficLight* light = o->getComponent<TrafficLight>();
    return light && light->enabled() ? light : nullptr;
}

TrafficFlow::Decision TrafficFlow::decide(size_t i) {
    TrafficVehicle& car = *m_vehicles[i];
    const float half = car.length * 0.5f, reach = lookAhead(car);
    Decision d;
    d.clear = d.player = d.follow = d.carAhead = d.carAfter = d.restAhead = d.boxLine = d.boxRoom =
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

    const float strip = car.width * 0.5f + kSideMargin;
    const Vec2 here = m_feet[i].centre;
    const bool playerNear =
        m_hasPlayer && glm::distance(here, m_playerFoot.centre) < reach + m_playerFoot.radius();
    // Cars coming into a merge or a crossing ahead may be anywhere within sight of it, off the
    // way itself.
    const detail::RouteFacts& route = routeFacts(car);
    float pad = m_widestCar;
    if (route.joined) pad += reach;
    // A car alone on the road, out of the player's sight, has nothing on its way to look for.
    const Vec3 start = m_track.point(car.lane, car.distance, car.m_centreHint);
    if (!playerNear) {
        const float within = wayBound(car, route, reach);
        if (within < WayAhead::kNever &&
            !m_grid.anyBut(static_cast<int>(i), flat(start) - Vec2(within + pad),
                           flat(start) + Vec2(within + pad)))
            return d;
    }

    buildWay(car, reach, start);
    if (playerNear) {
        const float s = m_way.meets(m_playerFoot, strip, kLevelSpan);
        if (s < WayAhead::kNever) d.player = s - half - kStandingGap;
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
    const float halves = (m_vehicles[i]->length + m_vehicles[j]->length) * 0.5f;
    float room = WayAhead::kNever;
    // Every lane both will drive, since on a short loop the same lane comes round again.
    for (int a = 0; a < mine.count; ++a) {
        for (int b = 0; b < theirs.count; ++b) {
            if (mine.lanes[static_cast<size_t>(a)] != theirs.lanes[static_cast<size_t>(b)])
                continue;
            related = true;
            const float me = mine.startAt[static_cast<size_t>(a)];
            const float them = theirs.startAt[static_cast<size_t>(b)];
            if (them < me || (them == me && j < i))
                room = std::min(room, (me - them) - halves - kStandingGap);
        }
    }
    return room;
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

} // namespace traffic
