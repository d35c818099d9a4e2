/*
 * Drives a running engine through a fixed number of frames of hectic play. After entering the
 * scene and tapping start, it waits briefly for a bus, sets that bus on a stop once 18 percent of
 * the frames are done, and spends the last 30 percent on taps, drags, button clicks and the Escape
 * key. Without a bus the taps begin at once. The autopilot drives on each pass of the main loop,
 * and one frame counter decides which part is due. Whatever is still held is released at the end.
 */
#include "RoughPlay.h"

#include <app/Placement.h>
#include <app/autopilot/Autopilot.h>
#include <app/autopilot/MenuTaps.h>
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

// The input's screen size and the grid in screenPoint both come from these, so the points stay on
// the screen when the size changes.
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
    // An empty tag skips the search and falls through to a stop of any level. With no stop at all
    // the result is null, and the caller leaves the bus where it is.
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
        // Comparing roots leaves out the whole hierarchy the bus belongs to, so a trigger carried
        // on one of its children is not taken for a zone.
        if (!o->activeInHierarchy() || &o->transform().root() == &busRoot) continue;
        bool trigger = false;
        for (engine::Collider* c : o->getComponents<engine::Collider>())
            trigger |= c->isTrigger && c->inWorld();
        if (!trigger) continue;
        std::vector<std::string> names;
        for (const auto& c : o->components())
            names.push_back(c->classInfo().name);
        // Sorted, the names give the same key whatever order the components were added in: B, A
        // and A, B both become "A,B,". Only the first object with a given key is kept.
        std::sort(names.begin(), names.end());
        std::string kind;
        for (const auto& n : names)
            kind += n + ",";
        if (kinds.insert(kind).second) zones.push_back(o);
    }
    // The stable form keeps the order in which the engine listed the zones within both groups, so
    // the result changes only with the scene.
    std::stable_partition(zones.begin(), zones.end(),
                          [&first](Object* o) { return carries(*o, first); });
    return {zones.begin(), zones.end()};
}

// Points spread over the screen, in touch pixels, taken in a stride so that neighbours in time
// lie far apart.
Vec2 screenPoint(int i) {
    constexpr int kCols = 7, kRows = 5, kPoints = kCols * kRows;
    // 11 and 35 share no factor, so 35 turns in a row visit each cell once before the pattern
    // repeats. Turn 1 gives k = 11, column 4 of row 1, whose centre is about (823, 216).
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
    // Must come before the modulo below, which would otherwise divide by zero; the turn is not
    // used up.
    if (buttons.empty()) return nullptr;
    // The list is built anew on each call, so the turn wraps at the current count: turn 7 among 3
    // buttons picks index 1.
    return buttons[static_cast<size_t>(turn++) % buttons.size()];
}

} // namespace

void RoughPlay::play(engine::Engine& e, int frames) const {
    e.input().setScreenSize(kScreenW, kScreenH);
    enterScene();
    app::autopilot::Autopilot pilot(e);

    // The parts of the run, in frames; a scene without a bus goes to the taps at once.
    const int stopFrom = frames * 18 / 100, tourFrom = frames * 45 / 100,
              burstFrom = frames * 70 / 100;
    constexpr int kFramesPerZone = 6;
    int done = 0;
    // Every frame stepped here goes through this, which keeps the count in line with the
    // percentages above.
    auto step = [&] {
        e.step(kFrame);
        ++done;
    };
    // Settled once, before the main loop. The wait takes up to 28 frames (3, 1 and 24) out of the
    // same budget.
    const bool hasBus = [&] {
        for (int i = 0; i < 3; ++i)
            step();
        app::autopilot::tapButton(e, "btn_taptostart");
        step();
        // The bus comes half a second after the tap.
        for (int i = 0; i < 24 && !activeBus(e); ++i)
            step();
        return activeBus(e) != nullptr;
    }();

    std::vector<engine::Ref<Object>> zones;
    size_t zone = 0;
    int awayFor = 0, buttonTurn = 0, pointTurn = 0;
    bool escapeDown = false, stood = false, toured = false;
    while (done < frames) {
        const int f = done;
        const bool inBurst = f >= burstFrom || !hasBus;
        // Looked up afresh each frame, because the scene can change or be entered again during the
        // loop.
        Object* bus = activeBus(e);
        if (bus && f >= stopFrom && !stood) {
            // Set even when no stop is found, so this is tried only once in a run.
            stood = true;
            if (Object* stop = aStop(e)) app::placeObject(*bus, stop->transform().position());
        }
        if (bus && f >= tourFrom && !toured) {
            toured = true;
            zonesToVisit(e, *bus, firstVisit);
        }
        if (bus && toured && f < burstFrom && (f - tourFrom) % kFramesPerZone == 0) {
            while (zone < zones.size() && !zones[zone]) ++zone;
            if (zone < zones.size())
                app::placeObject(*bus, zones[zone++]->transform().position());
        }
        if (inBurst) {
            const Vec2 p = screenPoint(pointTurn);
            // One gesture takes four frames: a button click, finger and mouse down, a drag with
            // the mouse let go, then the finger lifted.
            switch (f % 4) {
            case 0:
                // Escape went down in the last frame of the previous gesture, so it is let go here
                // before the click.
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
                // Advanced only after the lift, so that all phases of a gesture work from the same
                // point.
                ++pointTurn;
                if (pointTurn % 2 == 0) e.input().key(engine::Key::Escape, escapeDown = true);
                break;
            }
        }
        // Another scene came of it: back to the one under test a little later.
        if (e.activeScene().buildIndex() != sceneIndex) {
            // Counts frames away in a row. The pause lets the other scene run for a while under
            // the same taps before the return.
            if (++awayFor >= 24) {
                awayFor = 0;
                enterScene();
                step();
                app::autopilot::tapButton(e, "btn_taptostart");
            }
        } else {
            awayFor = 0;
        }
        pilot.drive();
        step();
    }
    pilot.letGo();
    if (escapeDown) e.input().key(engine::Key::Escape, false);
    // The loop can end in the middle of a gesture, so finger and mouse are let go whatever the
    // phase.
    e.input().touch(kFinger, engine::TouchPhase::Ended, screenPoint(pointTurn));
    e.input().mouseButton(0, false);
}

} // namespace missingcontent
