// Timed routines: waits in scaled game time, who owns a routine, and routines that pull the
// ground from under themselves.

#include "CoreFixture.h"

namespace routine_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Journal;
using coretest::Probe;
using Strings = std::vector<std::string>;

namespace {

struct Fired {
    std::string what;
    double gameTime;
    double realTime;
};

// Notes into `out` once `seconds` of game time have passed, and into the journal under
// `label`. A free function, so it touches no component once it has started.
Routine after(float seconds, std::string what, std::vector<Fired>* out) {
    co_await waitForSeconds(seconds);
    out->push_back({what, Time::timeAsDouble(), static_cast<double>(Time::unscaledTime())});
    if (auto* j = Journal::current()) j->note("routine", what);
}

// The level manager's side: a routine the pick points start by name.
class Manager : public Behaviour {
public:
    static void describe(ClassBuilder& c) { c.routine("LevelComplete", &Manager::LevelComplete); }
    Routine LevelComplete() {
        co_await waitForSeconds(1.5f);
        ++completed;
    }
    int completed = 0;
};

class Routines : public CoreTest {
protected:
    void SetUp() override { e.createScene(); }
    Probe& probe(std::string name) {
        return e.createObject(name).addComponent<Probe>(std::move(name));
    }
};

TEST_F(Routines, WaitInGameTimeAndResumeBetweenUpdateAndLateUpdate) {
    std::vector<Fired> fired;
    double startedAt = -1;
    probe("w").on("start", [&](Probe& p) {
        startedAt = Time::timeAsDouble();
        p.startRoutine(after(0.5f, "half", &fired));
        p.startRoutine(after(1.0f, "one", &fired));
        p.startRoutine(after(1.0f, "one again", &fired));
        p.startRoutine(after(0.0f, "next frame", &fired));
    });
    frames(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(e.runningRoutines(), 4);

    struct Want {
        const char* what;
        double wait;
    };
    const Want wants[] = {{"next frame", 0}, {"half", 0.5}, {"one", 1.0}, {"one again", 1.0}};
    while (fired.size() < 4 && Time::frameCount() < 200) {
        journal.take();
        size_t before = fired.size();
        frames(1);
        if (fired.size() > before) {
            // Resumed after this frame's updates and before its late updates.
            int at = journal.indexOf("routine." + fired.back().what);
            EXPECT_LT(journal.indexOf("w.update"), at);
            EXPECT_GT(journal.indexOf("w.lateUpdate"), at);
        }
    }
    ASSERT_EQ(fired.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(wants[i].what);
        EXPECT_EQ(fired[i].what, wants[i].what);
        // In the first frame whose game time reaches the end of the wait.
        double waited = fired[i].gameTime - startedAt;
        EXPECT_GE(waited, wants[i].wait - 1e-6);
        EXPECT_LT(waited, wants[i].wait + kFrame + 1e-6);
    }
    EXPECT_EQ(e.runningRoutines(), 0);
}

TEST_F(Routines, FrozenGameHoldsAWaitUntilItRunsAgain) {
    std::vector<Fired> fired;
    probe("w").on("start", [&](Probe& p) { p.startRoutine(after(1.0f, "done", &fired)); });
    frames(30); // half of the wait
    Time::setTimeScale(0);
    frames(300);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(e.runningRoutines(), 1);

    Time::setTimeScale(1);
    ASSERT_TRUE(framesUntil([&] { return !fired.empty(); }, 100));
    // The other half of the wait is played after five frozen seconds.
    EXPECT_NEAR(fired[0].realTime, 0.5 + 5.0 + 0.5, 2 * kFrame);
    EXPECT_NEAR(fired[0].gameTime, 1.0, 2 * kFrame);
}

TEST_F(Routines, SlowedGameStretchesAWait) {
    std::vector<Fired> fired;
    Time::setTimeScale(0.9f);
    probe("w").on("start", [&](Probe& p) { p.startRoutine(after(0.9f, "done", &fired)); });
    ASSERT_TRUE(framesUntil([&] { return !fired.empty(); }, 200));
    EXPECT_NEAR(fired[0].realTime, 1.0, 2 * kFrame);
}

TEST_F(Routines, StartedByNameOnTheComponentThatDefinesIt) {
    Manager& manager = e.createObject("GamemangerScript").addComponent<Manager>();
    // A pick point asks for the level's end and is removed in the same frame.
    Probe& pick = probe("pickpoint").on("start", [&](Probe& self) {
        EXPECT_TRUE(manager.startRoutine("LevelComplete"));
        EXPECT_FALSE(manager.startRoutine("NoSuchRoutine"));
        EXPECT_FALSE(self.startRoutine("LevelComplete")); // not a routine of a probe
        e.destroy(self.gameObject());
    });
    Ref<Probe> pickRef = &pick;
    frames(1);
    EXPECT_TRUE(pickRef.empty());
    EXPECT_EQ(e.runningRoutines(), 1);
    frames(60);
    EXPECT_EQ(manager.completed, 0);
    frames(40);
    EXPECT_EQ(manager.completed, 1);
    EXPECT_EQ(e.runningRoutines(), 0);
}

TEST_F(Routines, RoutineEndsWithTheComponentItWasStartedOn) {
    Manager& manager = e.createObject("GamemangerScript").addComponent<Manager>();
    // The finish line runs the manager's function on itself; the manager runs its own.
    Probe& finish = probe("finishLine");
    finish.startRoutine(manager.LevelComplete());
    manager.startRoutine(manager.LevelComplete());
    EXPECT_EQ(e.runningRoutines(), 2);
    frames(30);
    e.destroy(finish.gameObject());
    frames(1);
    EXPECT_EQ(e.runningRoutines(), 1);
    frames(120);
    EXPECT_EQ(manager.completed, 1);
    EXPECT_EQ(e.runningRoutines(), 0);
}

TEST_F(Routines, StoppedByIdOrAll) {
    std::vector<Fired> fired;
    Probe& p = probe("w");
    auto first = p.startRoutine(after(0.1f, "first", &fired));
    p.startRoutine(after(0.1f, "second", &fired));
    EXPECT_NE(first, 0u);
    p.stopRoutine(first);
    frames(20);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].what, "second");

    p.startRoutine(after(0.1f, "third", &fired));
    p.startRoutine(after(0.2f, "fourth", &fired));
    p.stopAllRoutines();
    frames(20);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(e.runningRoutines(), 0);
    // A routine that never waits is over when its start returns.
    EXPECT_EQ(p.startRoutine([]() -> Routine { co_return; }()), 0u);
    EXPECT_EQ(e.runningRoutines(), 0);
}

enum class Removal { DestroyObject, DestroyImmediateObject, DestroyImmediateComponent };

// Removes its own owner after a short wait, then tries to carry on.
Routine removeOwner(Component* owner, Removal how, Strings* log) {
    co_await waitForSeconds(0.1f);
    switch (how) {
    case Removal::DestroyObject:
        destroy(owner->gameObject());
        break;
    case Removal::DestroyImmediateObject:
        destroyImmediate(owner->gameObject());
        break;
    case Removal::DestroyImmediateComponent:
        destroyImmediate(*owner);
        break;
    }
    log->push_back("removed");
    co_await waitForSeconds(0.1f);
    log->push_back("after the owner went");
}

class RemovingOwner : public Routines, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovingOwner, EndsTheRoutineAtItsNextWait) {
    Strings log;
    Probe& p = probe("owner");
    probe("bystander");
    p.startRoutine(removeOwner(&p, GetParam(), &log));
    frames(60);
    EXPECT_EQ(log, (Strings{"removed"}));
    EXPECT_EQ(e.runningRoutines(), 0);
    // The frame loop carries on around the hole.
    journal.take();
    frames(1);
    EXPECT_EQ(journal.of("bystander"), (Strings{"update", "lateUpdate", "onGUI"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovingOwner,
                         ::testing::Values(Removal::DestroyObject, Removal::DestroyImmediateObject,
                                           Removal::DestroyImmediateComponent));

Routine outerRoutine(Component* on, Component* other, bool removeOuterOwner,
                     std::vector<Fired>* fired, Strings* log) {
    co_await waitForSeconds(0.1f);
    log->push_back("outer before");
    // The inner routine runs up to its first wait right here.
    other->startRoutine(
        [](Component* victim, bool remove, std::vector<Fired>* f, Strings* l) -> Routine {
            l->push_back("inner began");
            if (remove) destroyImmediate(victim->gameObject());
            co_await waitForSeconds(0.2f);
            f->push_back({"inner", Time::timeAsDouble(), 0});
        }(on, removeOuterOwner, fired, log));
    log->push_back("outer after");
    co_await waitForSeconds(0.1f);
    fired->push_back({"outer", Time::timeAsDouble(), 0});
}

TEST_F(Routines, RoutineStartsAnotherFromWithin) {
    std::vector<Fired> fired;
    Strings log;
    Probe& a = probe("a");
    Probe& b = probe("b");
    a.startRoutine(outerRoutine(&a, &b, false, &fired, &log));
    frames(60);
    EXPECT_EQ(log, (Strings{"outer before", "inner began", "outer after"}));
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].what, "outer");
    EXPECT_NEAR(fired[0].gameTime, 0.2, kFrame + 1e-6);
    EXPECT_EQ(fired[1].what, "inner");
    EXPECT_NEAR(fired[1].gameTime, 0.3, kFrame + 1e-6);
}

TEST_F(Routines, InnerRoutineRemovesTheOwnerOfTheRoutineThatStartedIt) {
    std::vector<Fired> fired;
    Strings log;
    Probe& a = probe("a");
    Probe& b = probe("b");
    a.startRoutine(outerRoutine(&a, &b, true, &fired, &log));
    frames(60);
    // The outer routine ran to its next wait and ended there; the inner one lives on b.
    EXPECT_EQ(log, (Strings{"outer before", "inner began", "outer after"}));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].what, "inner");
    EXPECT_EQ(e.runningRoutines(), 0);
}

} // namespace

} // namespace routine_test
