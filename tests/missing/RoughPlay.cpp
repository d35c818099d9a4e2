#include "RoughPlay.h"

#include <app/Placement.h>
#include <app/autopilot/Autopilot.h>
#include <app/autopilot/MenuTaps.h>
#include <app/autopilot/StandingPlace.h>
#include <engine/physics/Physics.h>
#include <engine/ui/Button.h>
#include <engine/ui/UISystem.h>
#include <game/bus/PickPoint.h>
#include <game/data/Tags.h>

#include <algorithm>
#include <set>
#include <vector>

namespace missingcontent {

using engine::Object;
using engine::Vec2;

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kFinger = 9; // clear of the fingers the autopilot works the pedals with

Object* activeBus(engine::Engine& e) {
    for (Object* o : e.objectsNamed("Bus 2"))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

// The stop of the level being played, else any stop.
Object* aStop(engine::Engine& e) {
    const int level = engine::Prefs::getInt("currentlevel");
    if (auto tag = game::tags::pickPointTag(level); !tag.empty())
        if (Object* o = e.findWithTag(tag)) return o;
    auto* p = e.findObjectOfType<game::PickPoint>();
    return p ? &p->gameObject() : nullptr;
}

bool carries(const Object& o, const std::string& className) {
    for (const auto& c : o.components())
        if (c->classInfo().name == className) return true;
    return false;
}

// One trigger zone of each kind (the same components on its object), those of `first` first.
std::vector<engine::Ref<Object>> zonesToVisit(engine::Engine& e, const Object& bus,
                                              const std::string& first) {
    std::vector<Object*> zones;
    std::set<std::string> kinds;
    const engine::Transform& busRoot = const_cast<Object&>(bus).transform().root();
    for (Object* o : e.allObjects()) {
        if (!o->activeInHierarchy() || &o->transform().root() == &busRoot) continue;
        // Trigger zones, and solid things that carry the class with the missing reference
        // (the explosives are met as collisions).
        bool zone = false;
        for (engine::Collider* c : o->getComponents<engine::Collider>())
            zone |= c->inWorld() && (c->isTrigger || carries(*o, first));
        if (!zone) continue;
        std::vector<std::string> names;
        for (const auto& c : o->components())
            names.push_back(c->classInfo().name);
        std::sort(names.begin(), names.end());
        std::string kind = o->tag() + ":";
        for (const auto& n : names)
            kind += n + ",";
        if (kinds.insert(kind).second) zones.push_back(o);
    }
    std::stable_partition(zones.begin(), zones.end(),
                          [&first](Object* o) { return carries(*o, first); });
    return {zones.begin(), zones.end()};
}

// How far the vehicle reaches ahead of its origin: the front of its foremost solid box.
float frontReach(Object& vehicle) {
    float reach = 0;
    for (auto* box : vehicle.getComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger) continue;
        const engine::Vec3 front =
            box->transform().transformPoint(box->center + engine::Vec3(0, 0, box->size.z / 2));
        reach = std::max(reach, vehicle.transform().inverseTransformPoint(front).z);
    }
    return reach;
}

// Whether nothing solid but the vehicle itself stands in the way from `from` over `length`,
// and there is ground to set it down on at `from`.
bool clearWay(Object& vehicle, const engine::Vec3& from, const engine::Vec3& way, float length) {
    auto others = [&vehicle](const std::vector<engine::RaycastHit>& hits) {
        int n = 0;
        for (const engine::RaycastHit& hit : hits)
            n += hit.collider->transform().isChildOf(vehicle.transform()) ? 0 : 1;
        return n;
    };
    const engine::Vec3 lifted = from + engine::Vec3(0, 1, 0);
    if (others(engine::Physics::raycastAll({lifted, way}, length, engine::QueryTriggers::Ignore)))
        return false;
    return others(engine::Physics::raycastAll({lifted, engine::Vec3(0, -1, 0)}, 3,
                                              engine::QueryTriggers::Ignore)) > 0;
}

// Sets the bus down a little short of the zone and sends it rolling in, as a player drives
// into a pickup or over an edge: along the zone's own heading (a stop's lies along its road) or
// across it, from the first side with ground to start on and nothing in the way (traffic,
// buildings).
void driveInto(Object& bus, Object& zone) {
    engine::Vec3 ahead = zone.transform().forward();
    ahead.y = 0;
    if (glm::length(ahead) < 0.1f) ahead = bus.transform().forward();
    ahead = glm::normalize(ahead);
    const engine::Vec3 across(ahead.z, 0, -ahead.x);
    const engine::Vec3 at = zone.transform().position();
    const float back = frontReach(bus) + 1;
    for (const engine::Vec3& way : {ahead, -ahead, across, -across}) {
        if (clearWay(bus, at - way * back, way, back)) {
            ahead = way;
            break;
        }
    }
    bus.transform().setRotation(engine::math::lookRotation(ahead, engine::math::kUp));
    app::placeObject(bus, at - ahead * back);
    if (auto* body = bus.getComponent<engine::Rigidbody>()) body->setVelocity(ahead * 12.0f);
}

// Points spread over the screen, in touch pixels, taken in a stride so that neighbours in time
// lie far apart.
Vec2 screenPoint(int i) {
    constexpr int kCols = 7, kRows = 5, kPoints = kCols * kRows;
    const int k = (i * 11) % kPoints;
    const float x = (0.5f + static_cast<float>(k % kCols)) / kCols * kScreenW;
    const float y = (0.5f + static_cast<float>(k / kCols)) / kRows * kScreenH;
    return {x, y};
}

// The next active, clickable button of the running scenes, taking them in turn.
engine::Button* nextButton(engine::Engine& e, int& turn) {
    std::vector<engine::Button*> buttons;
    for (Object* o : e.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* b = o->getComponent<engine::Button>(); b && b->isActiveAndEnabled())
            buttons.push_back(b);
    }
    if (buttons.empty()) return nullptr;
    return buttons[static_cast<size_t>(turn++) % buttons.size()];
}

} // namespace

void RoughPlay::play(engine::Engine& e, int frames) const {
    e.input().setScreenSize(kScreenW, kScreenH);
    app::autopilot::Autopilot pilot(e);
    int done = 0;
    // While the bus stands in the stop the player holds the brake and leaves the wheel alone.
    bool standing = false;
    auto step = [&] {
        if (!standing) pilot.drive();
        e.step(kFrame);
        ++done;
    };
    // Into the scene as the player reaches it, and on to the tap to start; true when a bus or
    // car came of it.
    auto enter = [&] {
        enterScene();
        for (int i = 0; i < 3; ++i)
            step();
        app::autopilot::tapButton(e, "btn_taptostart");
        step();
        // The bus comes half a second after the tap.
        for (int i = 0; i < 24 && !activeBus(e); ++i)
            step();
        return activeBus(e) != nullptr;
    };

    // The parts of the run, in frames; a scene without a bus goes to the taps at once.
    const int stopFrom = frames * 18 / 100, tourFrom = frames * 42 / 100,
              burstFrom = frames * 78 / 100;
    constexpr int kFramesPerZone = 10;
    const bool hasBus = enter();

    std::vector<engine::Ref<Object>> zones;
    size_t zone = 0;
    int nextZoneAt = tourFrom, awayFor = 0, buttonTurn = 0, pointTurn = 0;
    bool escapeDown = false, stood = false, toured = false, visiting = false;
    engine::Ref<Object> stop;
    int pullInAt = 0;
    while (done < frames) {
        const int f = done;
        Object* bus = activeBus(e);
        // Pulls in at the stop; if something there pushes the bus out of it before the pick-up
        // is made, pulls in again.
        if (bus && f >= stopFrom && f < tourFrom && f >= pullInAt) {
            if (!stood) stop = aStop(e);
            stood = true;
            const bool inPlace = stop && glm::length(bus->transform().position() -
                                                     app::autopilot::standingPlace(*stop)) < 2;
            if (stop && !inPlace) {
                // Along the stop's zone, beside its passengers, as a driver pulls in.
                bus->transform().setRotation(stop->transform().rotation());
                app::placeObject(*bus, app::autopilot::standingPlace(*stop));
                pilot.letGo();
                e.input().key(engine::Key::Space, standing = true);
            }
            pullInAt = f + 16;
        }
        if (f >= tourFrom && standing) e.input().key(engine::Key::Space, standing = false);
        if (bus && f >= tourFrom && !toured) {
            toured = true;
            zones = zonesToVisit(e, *bus, firstVisit);
        }
        // A zone that ended the run (a fall, a finish, a scene of its own) has had its say: the
        // next one is visited on a fresh run of the scene.
        if (visiting && f >= nextZoneAt) {
            visiting = false;
            if (engine::Time::timeScale() != 1 || !bus ||
                e.activeScene().buildIndex() != sceneIndex) {
                if (enter()) zones = zonesToVisit(e, *activeBus(e), firstVisit);
                continue;
            }
        }
        if (bus && toured && !visiting && f >= nextZoneAt && f < burstFrom) {
            while (zone < zones.size() && !zones[zone])
                ++zone;
            if (zone < zones.size()) {
                driveInto(*bus, *zones[zone++]);
                visiting = true;
                nextZoneAt = f + kFramesPerZone;
            }
        }
        if (f >= burstFrom || !hasBus) {
            const Vec2 p = screenPoint(pointTurn);
            switch (f % 4) {
            case 0:
                if (escapeDown) e.input().key(engine::Key::Escape, escapeDown = false);
                if (engine::Button* b = nextButton(e, buttonTurn))
                    e.system<engine::UISystem>()->queueClick(*b);
                break;
            case 1:
                e.input().touch(kFinger, engine::TouchPhase::Began, p);
                e.input().mouseMove(p);
                e.input().mouseButton(0, true);
                break;
            case 2:
                e.input().touch(kFinger, engine::TouchPhase::Moved, p + Vec2(24, 12));
                e.input().mouseButton(0, false);
                break;
            case 3:
                e.input().touch(kFinger, engine::TouchPhase::Ended, p + Vec2(24, 12));
                ++pointTurn;
                if (pointTurn % 2 == 0) e.input().key(engine::Key::Escape, escapeDown = true);
                break;
            }
        }
        step();
        // Another scene came of it: back to the one under test a little later.
        if (e.activeScene().buildIndex() != sceneIndex) {
            if (++awayFor >= 24) {
                awayFor = 0;
                enter();
            }
        } else {
            awayFor = 0;
        }
    }
    pilot.letGo();
    if (standing) e.input().key(engine::Key::Space, false);
    if (escapeDown) e.input().key(engine::Key::Escape, false);
    e.input().touch(kFinger, engine::TouchPhase::Ended, screenPoint(pointTurn));
    e.input().mouseButton(0, false);
}

} // namespace missingcontent
