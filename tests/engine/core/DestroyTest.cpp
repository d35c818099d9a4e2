// Removing objects: at the end of the frame, at once, during the frame's call lists, and from
// inside awake the way the ad holders do it.

#include "CoreFixture.h"

namespace destroy_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Journal;
using coretest::Probe;
using Strings = std::vector<std::string>;

namespace {

// Probes on a parent, its child and an unrelated object let a removal's order and reach be read
// from the journal. The raw pointers serve while a probe lives; the refs are what a test asks once
// its object may be gone.
class Destroying : public CoreTest {
protected:
    // "killer" first, then "victim" with a child "wheel", all with probes.
    void SetUp() override {
        e.createScene();
        killer = &e.createObject("killer").addComponent<Probe>("K");
        victim = &e.createObject("victim").addComponent<Probe>("V");
        wheel = &e.createObject("wheel", &victim->gameObject()).addComponent<Probe>("W");
        victimRef = &victim->gameObject();
        wheelRef = &wheel->gameObject();
        // This frame gets start out of the way, and take() then drops the setup's entries, so a
        // test's journal begins with a plain update, lateUpdate, onGUI round.
        frames(1);
        journal.take();
    }
    Probe* killer = nullptr;
    Probe* victim = nullptr;
    Probe* wheel = nullptr;
    Ref<Object> victimRef, wheelRef;
};

TEST_F(Destroying, DestroyTakesEffectAtTheEndOfTheFrame) {
    bool foundAfter = false, refAfter = false, victimSawItself = false;
    // The killer updates before the victim, so the victim still has its whole frame ahead. Both
    // flags are read right after destroy() to show that the object can still be found and
    // referenced.
    killer->on("update", [&](Probe&) {
        destroy(*victimRef);
        foundAfter = find("victim") != nullptr;
        refAfter = !victimRef.empty();
    });
    victim->on("lateUpdate",
               [&](Probe& self) { victimSawItself = find("victim") == &self.gameObject(); });
    frames(1);
    EXPECT_TRUE(foundAfter);
    EXPECT_TRUE(refAfter);
    EXPECT_TRUE(victimSawItself);
    // The victim and its child ran the whole frame and were removed after the GUI pass.
    EXPECT_EQ(journal.take(),
              (Strings{"K.update", "V.update", "W.update", "K.lateUpdate", "V.lateUpdate",
                       "W.lateUpdate", "K.onGUI", "V.onGUI", "W.onGUI", "V.onDisable",
                       "V.onDestroy", "W.onDisable", "W.onDestroy"}));
    EXPECT_TRUE(victimRef.empty());
    EXPECT_TRUE(wheelRef.empty());
    EXPECT_EQ(find("victim"), nullptr);
    EXPECT_EQ(find("wheel"), nullptr);
    // The killer is what remains. objects() counts children too, so the wheel has left the scene's
    // list as well.
    EXPECT_EQ(e.activeScene().objects().size(), 1u);
}

TEST_F(Destroying, DestroyImmediateRemovesAtOnce) {
    bool refAfter = true;
    killer->on("update", [&](Probe&) {
        destroyImmediate(*victimRef);
        refAfter = !victimRef.empty() || !wheelRef.empty();
        // Marks the call's return: hooks noted before K.done ran inside destroyImmediate. The
        // victim and wheel have no update entry, as they went before their turn.
        Journal::current()->note("K", "done");
    });
    frames(1);
    EXPECT_FALSE(refAfter);
    EXPECT_EQ(journal.take(), (Strings{"K.update", "V.onDisable", "V.onDestroy", "W.onDisable",
                                       "W.onDestroy", "K.done", "K.lateUpdate", "K.onGUI"}));
    EXPECT_EQ(find("wheel"), nullptr);
}

TEST_F(Destroying, RemovingTwiceIsHarmless) {
    killer->on("update", [&](Probe&) {
        // The action runs again in the second frame, when the ref is empty and must not be
        // dereferenced.
        if (!victimRef) return;
        destroy(*victimRef);
        destroy(*victimRef);
        destroy(*wheelRef); // goes with its parent
        // Removes at once what already waits for the end of the frame, so the earlier requests
        // must find nothing left to do; a count of 2 below would mean the hooks ran twice.
        destroyImmediate(*victimRef);
    });
    frames(2);
    EXPECT_EQ(journal.count("V.onDestroy"), 1);
    EXPECT_EQ(journal.count("W.onDestroy"), 1);
}

TEST_F(Destroying, ChildRemovedAloneLeavesItsParent) {
    // Called between frames, so it takes effect at the end of the next one, and that frame's
    // entries are dropped before the parent's hooks are compared.
    destroy(*wheelRef);
    frames(1);
    EXPECT_TRUE(wheelRef.empty());
    ASSERT_FALSE(victimRef.empty());
    EXPECT_EQ(victimRef->transform().childCount(), 0);
    journal.take();
    frames(1);
    EXPECT_EQ(journal.of("V"), (Strings{"update", "lateUpdate", "onGUI"}));
}

TEST_F(Destroying, ChildThatRemovesItsParentWhileGoing) {
    // The wheel takes the whole bus down with it, as the bus is being removed.
    wheel->on("onDestroy", [&](Probe&) {
        // Asks for a parent whose own removal is under way. Each hook is expected once, so the
        // nested request must neither repeat the parent's hooks nor lose the spare.
        if (victimRef) destroyImmediate(*victimRef);
    });
    // Added after the wheel, and expected to go after it, so it is still waiting when the wheel's
    // onDestroy runs.
    Probe& spare = e.createObject("spare", &victim->gameObject()).addComponent<Probe>("S");
    Ref<Probe> spareRef = &spare;
    journal.take();
    destroyImmediate(*victimRef);
    EXPECT_EQ(journal.take(), (Strings{"V.onDisable", "V.onDestroy", "W.onDisable", "W.onDestroy",
                                       "S.onDisable", "S.onDestroy"}));
    EXPECT_TRUE(victimRef.empty());
    EXPECT_TRUE(spareRef.empty());
    EXPECT_EQ(e.activeScene().objects().size(), 1u);
}

TEST_F(Destroying, ParentOfManyChildrenGoesWithAllOfThem) {
    Object& road = e.createObject("road");
    for (int i = 0; i < 500; ++i)
        e.createObject("p3_" + std::to_string(i), &road).addComponent<Probe>("stop");
    journal.take();
    destroyImmediate(road);
    EXPECT_EQ(journal.count("stop.onDestroy"), 500);
    EXPECT_EQ(find("p3_7"), nullptr);
    // The fixture's killer, victim and wheel.
    EXPECT_EQ(e.activeScene().objects().size(), 3u);
}

TEST_F(CoreTest, RemovalsDuringTheUpdatePassSkipOnlyWhatIsGone) {
    e.createScene();
    std::vector<Ref<Object>> objs;
    for (int i = 0; i < 6; ++i) {
        objs.emplace_back(&e.createObject("o" + std::to_string(i)));
        objs.back()->addComponent<Probe>(std::to_string(i));
    }
    frames(1);
    journal.take();
    // 0 removes 1, 3 and itself; 4 removes 5 and 2, which has had its turn.
    auto remove = [&](int i) {
        if (objs[static_cast<size_t>(i)]) destroyImmediate(*objs[static_cast<size_t>(i)]);
    };
    objs[0]->getComponent<Probe>()->on("update", [&](Probe&) {
        remove(1);
        remove(3);
        // Destroys the probe whose action is running. Probe::act calls a copy of the action, so
        // the closure outlives its owner.
        remove(0);
    });
    objs[4]->getComponent<Probe>()->on("update", [&](Probe&) {
        remove(5);
        remove(2);
    });
    frames(1);
    Strings updates;
    for (auto& entry : journal.take())
        if (entry.ends_with(".update")) updates.push_back(entry);
    // 0 takes 1 and 3 before their turn, 2 runs, then 4 takes 5 ahead of it and 2 behind it. A
    // probe notes the hook before acting, so 0.update is there although 0 removed itself.
    EXPECT_EQ(updates, (Strings{"0.update", "2.update", "4.update"}));
    frames(1);
    EXPECT_EQ(journal.take(), (Strings{"4.update", "4.lateUpdate", "4.onGUI"}));
}

// The persistent ad holder: the first one lives on through every scene, later copies remove
// themselves while they wake.
class AdHolder : public Behaviour {
public:
    // Shared by every engine in the process, so the fixture clears it around each test.
    static inline AdHolder* instance = nullptr;
    void awake() override {
        if (instance && instance != this) {
            // This destroys the component itself, so awake must return without touching a member.
            destroyImmediate(gameObject());
            return;
        }
        instance = this;
        dontDestroyOnLoad(gameObject());
    }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void onDestroy() override {
        // The check keeps a departing copy from clearing the first holder's claim, which would let
        // the next copy settle in as a second one.
        if (instance == this) instance = nullptr;
    }
    int starts = 0;
    int updates = 0;
};

class AdHolders : public CoreTest {
protected:
    void SetUp() override {
        AdHolder::instance = nullptr;
        // Each build's probes carry the number of the build.
        for (int i = 0; i < 2; ++i)
            e.registerScene(i, "scene" + std::to_string(i), [this](Scene& s) {
                const std::string n = std::to_string(++builds);
                s.createObject("before").addComponent<Probe>("before" + n);
                Object& holder = s.createObject("AdmobBanner");
                // Added ahead of the probe, so the copy removes its object before the probe beside
                // it has woken; that is why the probe's journal stays empty.
                holder.addComponent<AdHolder>();
                holder.addComponent<Probe>("holder" + n);
                s.createObject("view", &holder);
                s.createObject("after").addComponent<Probe>("after" + n);
            });
    }
    void TearDown() override { AdHolder::instance = nullptr; }
    int builds = 0;
};

TEST_F(AdHolders, LaterCopiesRemoveThemselvesInAwake) {
    ASSERT_TRUE(e.loadSceneNow(0));
    AdHolder* first = AdHolder::instance;
    ASSERT_NE(first, nullptr);
    frames(3);
    EXPECT_EQ(first->starts, 1);

    for (int scene : {1, 0, 1}) {
        SCOPED_TRACE(scene);
        journal.take();
        SceneManager::loadScene(scene);
        frames(1);
        // Read after the frame, because the load inside it builds the scene and raises the count.
        const std::string n = std::to_string(builds);
        // The new copy took its child and its other component with it; the objects around it
        // woke and start as usual.
        EXPECT_EQ(journal.of("holder" + n), Strings{});
        EXPECT_EQ(journal.of("after" + n), (Strings{"awake", "onEnable"}));
        frames(1);
        // of() leaves the journal as it is, so this list spans both frames: waking in the one that
        // loads, start and the passes in the next.
        EXPECT_EQ(journal.of("after" + n),
                  (Strings{"awake", "onEnable", "start", "update", "lateUpdate", "onGUI"}));
        EXPECT_EQ(AdHolder::instance, first);
        EXPECT_EQ(e.objectsNamed("AdmobBanner").size(), 1u);
        EXPECT_EQ(e.objectsNamed("view").size(), 1u);
    }
    EXPECT_EQ(first->starts, 1);
    // Three frames before the loop, then two for each of three loads: 9. The holder misses no
    // update while scenes change.
    EXPECT_EQ(first->updates, 3 + 3 * 2);
    EXPECT_EQ(&first->gameObject().scene(), &e.persistentScene());
}

TEST_F(AdHolders, CopyAddedAtRuntimeRemovesItself) {
    ASSERT_TRUE(e.loadSceneNow(0));
    // The object removes itself inside addComponent, so the reference that call returns must not
    // be used.
    e.createObject("AdmobBanner").addComponent<AdHolder>(); // gone when this returns
    frames(1);
    EXPECT_EQ(e.objectsNamed("AdmobBanner").size(), 1u);
    EXPECT_EQ(find("AdmobBanner")->getComponent<AdHolder>(), AdHolder::instance);
}

} // namespace

} // namespace destroy_test
