// The registries of live components that the systems walk every frame: after every kind of
// change they hold exactly what a full scan finds (enabled, on an active object), in the same
// order, subclasses included.

#include "CoreFixture.h"

#include <ostream>

namespace registry_test {

using namespace engine;
using coretest::CoreTest;

namespace {

// A Horn is also a Speaker, so each horn has to turn up in both registries, while Plain derives
// straight from Component and covers a type that is no Behaviour.
class Speaker : public Behaviour {};
class Horn : public Speaker {};
class Plain : public Component {};

// Enabled, on an active object; by object, and on one object in its order there.
template <class T>
std::vector<T*> scanned(Engine& e) {
    // The reference answer, worked out from the object tree on each call. The dynamic_cast lets
    // subclasses through, so a scan for Speaker also returns horns.
    std::vector<T*> out;
    for (Object* o : e.allObjects())
        if (o->activeInHierarchy())
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->isEnabled()) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> registered(Engine& e) {
    // Copies the walk into a vector, so that EXPECT_EQ compares both the members and their order.
    std::vector<T*> out;
    for (T* c : e.active<T>())
        out.push_back(c);
    return out;
}

// Plain pointers into the scene under test. A change may destroy what they point at, so after it
// the test compares only what the engine reports.
struct Scene3 {
    Object* bus;
    Object* stop;
    Object* child; // under the stop
    Speaker* busSpeaker;
    Horn* busHorn;
    Speaker* stopSpeaker;
    Horn* childHorn;
};

struct Change {
    const char* name;
    std::function<void(Engine&, Scene3&)> apply;
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class Registries : public CoreTest, public ::testing::WithParamInterface<Change> {};
class RegistryWalk : public CoreTest {};

TEST_P(Registries, HoldWhatAScanFindsAfterTheChange) {
    e.createScene();
    // One registry is asked for before the components exist, the other only after the change.
    ASSERT_TRUE(e.active<Speaker>().empty());
    Scene3 s;
    s.bus = &e.createObject("bus");
    s.stop = &e.createObject("stop");
    s.child = &e.createObject("child", s.stop);
    s.busSpeaker = &s.bus->addComponent<Speaker>();
    s.busHorn = &s.bus->addComponent<Horn>();
    s.stopSpeaker = &s.stop->addComponent<Speaker>();
    s.childHorn = &s.child->addComponent<Horn>();
    s.stop->addComponent<Plain>();
    // The change then meets a scene that has already run a frame, not one still being set up.
    frames(1);

    GetParam().apply(e, s);
    // Objects and components passed to destroy get a frame to go before the comparison.
    frames(1);
    // With no change, Speaker holds bus speaker, bus horn, stop speaker and child horn. With the
    // stop deactivated, only the two on the bus remain.
    EXPECT_EQ(registered<Speaker>(e), scanned<Speaker>(e));
    EXPECT_EQ(registered<Horn>(e), scanned<Horn>(e));
    EXPECT_EQ(registered<Plain>(e), scanned<Plain>(e));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Registries,
    ::testing::Values(
        Change{"None", [](Engine&, Scene3&) {}},
        Change{"Disabled", [](Engine&, Scene3& s) { s.busSpeaker->setEnabled(false); }},
        Change{"DisabledThenEnabledKeepsItsPlace",
               [](Engine&, Scene3& s) {
                   // Switched back on in the reverse order: a registry that merely appended would
                   // now list the horn before the speaker.
                   s.busSpeaker->setEnabled(false);
                   s.busHorn->setEnabled(false);
                   s.busHorn->setEnabled(true);
                   s.busSpeaker->setEnabled(true);
               }},
        Change{"ParentDeactivated", [](Engine&, Scene3& s) { s.stop->setActive(false); }},
        Change{"ParentDeactivatedAndBack",
               [](Engine&, Scene3& s) {
                   s.stop->setActive(false);
                   s.stop->setActive(true);
               }},
        Change{"ChildDisabledUnderInactiveParentThenParentBack",
               [](Engine&, Scene3& s) {
                   // The horn's own flag is cleared while its parent is already inactive, so when
                   // the stop returns, its speaker comes back but the horn must stay out.
                   s.stop->setActive(false);
                   s.childHorn->setEnabled(false);
                   s.stop->setActive(true);
               }},
        Change{"ComponentRemoved", [](Engine& e, Scene3& s) { e.destroy(*s.busHorn); }},
        Change{"ObjectRemoved", [](Engine& e, Scene3& s) { e.destroy(*s.stop); }},
        Change{"RemovedAtOnce", [](Engine& e, Scene3& s) { e.destroyImmediate(*s.bus); }},
        Change{"AddedToAnOlderObject", [](Engine&, Scene3& s) { s.bus->addComponent<Speaker>(); }},
        Change{"AddedToAnInactiveObject",
               [](Engine&, Scene3& s) {
                   s.child->setActive(false);
                   s.child->addComponent<Speaker>();
               }},
        Change{"Reparented",
               [](Engine&, Scene3& s) {
                   // The bus stays active itself but ends up below the inactive stop, so its
                   // components must leave although nobody called setActive on it. All three lists
                   // are then empty.
                   s.stop->setActive(false);
                   s.bus->transform().setParent(&s.child->transform());
               }},
        Change{"Copied", [](Engine& e, Scene3& s) { e.instantiate(*s.stop); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryWalk, IsSafeWhileMembersLeave) {
    e.createScene();
    std::vector<Speaker*> speakers;
    for (int i = 0; i < 8; ++i)
        speakers.push_back(&e.createObject("s").addComponent<Speaker>());
    frames(1);
    int walked = 0;
    for (Speaker* s : e.active<Speaker>()) {
        ++walked;
        s->setEnabled(false); // leaves while being walked
    }
    // Any count from one to eight passes, since members may be skipped as others leave; more than
    // eight would mean one was visited twice.
    EXPECT_GT(walked, 0);
    EXPECT_LE(walked, 8);
    for (Speaker* s : speakers)
        s->setEnabled(true);
    // No frame runs in between, so enabling has to take effect at once and restore the order of
    // creation.
    EXPECT_EQ(registered<Speaker>(e), speakers);
}

} // namespace

} // namespace registry_test
