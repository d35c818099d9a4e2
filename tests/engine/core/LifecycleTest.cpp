// The order in which the engine calls a component, from awake to onDestroy, in small scenes
// built the way the content builds them.

#include "CoreFixture.h"

namespace lifecycle_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Journal;
using coretest::Probe;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public CoreTest {
protected:
    // Scene 0: "a" with two probes, "b", "c" inactive, "d" with a disabled probe.
    void loadFixture() {
        // The function given here fills the scene when it is loaded. Nothing in it wakes until it
        // is done: "c" and "d" are switched off only after their probes are added, yet C gets no
        // awake and D no onEnable. Outside a load, adding a component to an active object wakes it
        // at once.
        e.registerScene(0, "fixture", [](Scene& s) {
            Object& a = s.createObject("a");
            a.addComponent<Probe>("A1");
            a.addComponent<Probe>("A2");
            s.createObject("b").addComponent<Probe>("B");
            Object& c = s.createObject("c");
            c.addComponent<Probe>("C");
            c.setActive(false);
            s.createObject("d").addComponent<Probe>("D").setEnabled(false);
        });
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // carry on without its scene.
        ASSERT_TRUE(e.loadSceneNow(0));
    }
    // Goes through the object lists of the loaded scenes, because find() passes over inactive
    // objects and "c" has to be reachable. The named object must have a Probe, since the result is
    // dereferenced unchecked; an unknown name throws.
    Probe& probe(std::string_view object) {
        for (Scene* s : e.loadedScenes())
            for (auto& o : s->objects())
                if (o->name() == object) return *o->getComponent<Probe>();
        throw std::logic_error("no such object");
    }
};

TEST_F(Lifecycle, SceneAwakesEveryObjectInOrderBeforeAnyStarts) {
    loadFixture();
    // Loading awakes; nothing starts before the first frame.
    EXPECT_EQ(journal.take(), (Strings{"A1.awake", "A1.onEnable", "A2.awake", "A2.onEnable",
                                       "B.awake", "B.onEnable", "D.awake"}));

    // Each stage runs over all components before the next stage begins, in the order they were
    // created. C is missing because its object is inactive, D because it is disabled.
    frames(1);
    EXPECT_EQ(journal.take(), (Strings{"A1.start", "A2.start", "B.start", "A1.update", "A2.update",
                                       "B.update", "A1.lateUpdate", "A2.lateUpdate", "B.lateUpdate",
                                       "A1.onGUI", "A2.onGUI", "B.onGUI"}));
}

TEST_F(Lifecycle, FixedStepsComeBetweenStartAndUpdate) {
    e.createScene();
    Probe& p = e.createObject("p").addComponent<Probe>("P");
    // The other tests leave this flag alone, and their expected lists hold no fixedUpdate.
    p.noteFixed = true;
    journal.take();
    // A frame of 0.05 s holds two whole fixed steps.
    frames(1, 0.05);
    EXPECT_EQ(journal.take(), (Strings{"P.start", "P.fixedUpdate", "P.fixedUpdate", "P.update",
                                       "P.lateUpdate", "P.onGUI"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivated) {
    loadFixture();
    frames(3);
    EXPECT_TRUE(journal.of("C").empty());

    Object& c = probe("c").gameObject();
    c.setActive(true);
    // The waking happens inside setActive, before another frame has run; only start waits for the
    // frame.
    EXPECT_EQ(journal.of("C"), (Strings{"awake", "onEnable"}));
    journal.take();
    frames(1);
    EXPECT_EQ(journal.of("C"), (Strings{"start", "update", "lateUpdate", "onGUI"}));

    // Switched off it gets onDisable and no further calls; switched on again it carries on
    // without a second awake or start.
    c.setActive(false);
    // Two frames follow, but onDisable appears once and nothing comes after it.
    frames(2);
    EXPECT_EQ(journal.of("C"), (Strings{"start", "update", "lateUpdate", "onGUI", "onDisable"}));
    journal.take();
    c.setActive(true);
    frames(1);
    EXPECT_EQ(journal.of("C"), (Strings{"onEnable", "update", "lateUpdate", "onGUI"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWithIt) {
    e.createScene();
    Object& parent = e.createObject("parent");
    // The parent is switched off before the child exists. Adding the probe therefore wakes
    // nothing, even though nobody has switched off the child itself.
    parent.setActive(false);
    Object& child = e.createObject("child", &parent);
    child.addComponent<Probe>("Child");
    frames(2);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(journal.of("Child").empty());

    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    frames(1);
    // The journal has not been emptied in this test, so the list also proves that awake came only
    // now and only once.
    EXPECT_EQ(journal.of("Child"),
              (Strings{"awake", "onEnable", "start", "update", "lateUpdate", "onGUI"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoStartOrUpdateUntilEnabled) {
    loadFixture();
    Probe& d = probe("d");
    frames(3);
    // The enabled flag holds back onEnable, start and the calls of each frame, but not awake,
    // which depends on the object being active.
    EXPECT_EQ(journal.of("D"), (Strings{"awake"}));
    EXPECT_FALSE(d.started());
    journal.take();

    d.setEnabled(true);
    frames(1);
    EXPECT_EQ(journal.of("D"), (Strings{"onEnable", "start", "update", "lateUpdate", "onGUI"}));
    journal.take();

    d.setEnabled(false);
    frames(2);
    EXPECT_EQ(journal.of("D"), (Strings{"onDisable"}));
    journal.take();

    // Re-enabled: no second start.
    d.setEnabled(true);
    frames(1);
    EXPECT_EQ(journal.of("D"), (Strings{"onEnable", "update", "lateUpdate", "onGUI"}));
}

TEST_F(Lifecycle, BehaviourDisabledBeforeItsFirstFrameNeverStarts) {
    e.createScene();
    Probe& p = e.createObject("p").addComponent<Probe>("P");
    // No scene is being loaded here, so awake and onEnable have already run by the time the probe
    // is disabled. That is why the pair onEnable and onDisable shows up, unlike for D in the
    // fixture. The start still waiting for the first frame is dropped.
    p.setEnabled(false);
    frames(2);
    EXPECT_EQ(journal.of("P"), (Strings{"awake", "onEnable", "onDisable"}));
    EXPECT_FALSE(p.started());
}

TEST_F(Lifecycle, ComponentAddedAtRuntimeAwakesAtOnceAndStartsNextFrame) {
    e.createScene();
    Object& host = e.createObject("host");
    host.addComponent<Probe>("Host").on("update", [](Probe& self) {
        // The handler runs in every update, so without this check each frame would add another
        // component. Frames count from 1, which makes this the second of the two frames run below.
        if (Time::frameCount() != 2) return;
        self.gameObject().addComponent<Probe>("Late");
        Journal::current()->note("Host", "added");
    });
    frames(2);
    // Awake and onEnable come inside the call that adds it; it waits for the next frame to
    // start and sees no update in the frame it was added in.
    Strings frame2 = journal.of("Late");
    EXPECT_EQ(frame2, (Strings{"awake", "onEnable"}));
    // The note is written right after addComponent returns. Finding onEnable ahead of it proves
    // that the waking took place inside that call.
    EXPECT_LT(journal.indexOf("Late.onEnable"), journal.indexOf("Host.added"));
    journal.take();

    frames(1);
    EXPECT_EQ(journal.of("Late"), (Strings{"start", "update", "lateUpdate", "onGUI"}));
    EXPECT_LT(journal.indexOf("Late.start"), journal.indexOf("Host.update"));
}

TEST_F(Lifecycle, ObjectCreatedInStartStartsBeforeTheFirstUpdate) {
    e.createScene();
    // The new object appears while the starts are being run, and its own start is still taken up
    // in the same pass. It therefore misses no update: Spawned.start comes before Spawner.update.
    e.createObject("spawner").addComponent<Probe>("Spawner").on(
        "start", [](Probe&) { createObject("spawned").addComponent<Probe>("Spawned"); });
    journal.take();
    frames(1);
    EXPECT_EQ(journal.take(),
              (Strings{"Spawner.start", "Spawned.awake", "Spawned.onEnable", "Spawned.start",
                       "Spawner.update", "Spawned.update", "Spawner.lateUpdate",
                       "Spawned.lateUpdate", "Spawner.onGUI", "Spawned.onGUI"}));
}

TEST_F(Lifecycle, StartThatSwitchesOffOrRemovesLaterStarters) {
    e.createScene();
    Object& first = e.createObject("first");
    Object& second = e.createObject("second");
    Object& third = e.createObject("third");
    // The handler only runs in the first frame, when Second and Third have their probes and are
    // waiting to start. The pass must then skip one waiting component that has become inactive and
    // another that no longer exists.
    first.addComponent<Probe>("First").on("start", [&](Probe&) {
        second.setActive(false);
        destroyImmediate(third);
    });
    second.addComponent<Probe>("Second");
    third.addComponent<Probe>("Third");
    journal.take();
    frames(2);
    EXPECT_EQ(journal.take(),
              (Strings{"First.start", "Second.onDisable", "Third.onDisable", "Third.onDestroy",
                       "First.update", "First.lateUpdate", "First.onGUI", "First.update",
                       "First.lateUpdate", "First.onGUI"}));
    // The skipped start was put off, not lost: once its object is active again, Second starts in
    // the next frame.
    second.setActive(true);
    frames(1);
    EXPECT_EQ(journal.of("Second"),
              (Strings{"onEnable", "start", "update", "lateUpdate", "onGUI"}));
}

TEST_F(Lifecycle, RemovalCallsOnDisableThenOnDestroy) {
    loadFixture();
    frames(1);
    journal.take();
    e.destroyImmediate(probe("b").gameObject());
    // Never awoken (inactive) and disabled components are removed without onDisable, and
    // never-awoken ones without onDestroy.
    e.destroyImmediate(probe("c").gameObject());
    e.destroyImmediate(probe("d").gameObject());
    // C leaves no trace, as it never woke. D woke when the scene was loaded but was never enabled,
    // so it gets onDestroy alone.
    EXPECT_EQ(journal.take(), (Strings{"B.onDisable", "B.onDestroy", "D.onDestroy"}));
}

TEST_F(Lifecycle, ComponentRemovedAloneLeavesItsObjectRunning) {
    loadFixture();
    frames(1);
    Object& a = probe("a").gameObject();
    Probe* a1 = a.getComponents<Probe>()[0];
    journal.take();
    // Unlike destroyImmediate, destroy waits: A1 still gets its calls for the coming frame and is
    // taken away after onGUI. The pointer a1 must not be used after that frame.
    e.destroy(*a1);
    frames(1);
    EXPECT_EQ(journal.of("A1"),
              (Strings{"update", "lateUpdate", "onGUI", "onDisable", "onDestroy"}));
    journal.take();
    frames(1);
    EXPECT_TRUE(journal.of("A1").empty());
    EXPECT_EQ(journal.of("A2"), (Strings{"update", "lateUpdate", "onGUI"}));
    // Only A2 is left; the transform is not counted among the components.
    EXPECT_EQ(a.components().size(), 1u);
}

} // namespace

} // namespace lifecycle_test
