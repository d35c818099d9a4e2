// Scene loads as the menus and panels ask for them, and the objects that survive them.

#include "CoreFixture.h"

namespace scene_load_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Probe;
using Strings = std::vector<std::string>;

namespace {

class Scenes : public CoreTest {
protected:
    // 0 "main", 1 "levels", 2 "scene1", each with one probe labelled after its object.
    void SetUp() override {
        // Both arrays are indexed by build index, so scene i is called names[i] and holds one
        // object called objects[i].
        const char* objects[] = {"menu", "levelMenuScript", "LevelManager"};
        const char* names[] = {"main", "levels", "scene1"};
        for (int i = 0; i < 3; ++i)
            e.registerScene(i, names[i], [this, obj = std::string(objects[i])](Scene& s) {
                // Counts how often each scene was built, under its object's name. The name is
                // captured by value because the arrays are gone once SetUp returns, while later
                // loads still run this builder.
                ++builds[obj];
                s.createObject(obj).addComponent<Probe>(obj);
            });
        // Loads at once instead of at the end of a frame. The frame after it gets the menu through
        // its start, and the journal is emptied, so a test sees only what happens from its own
        // first frame on.
        ASSERT_TRUE(e.loadSceneNow(0));
        frames(1);
        journal.take();
    }
    int running() { return e.activeScene().buildIndex(); }
    // Asks for loads from inside a component's update, as the game does.
    void requestInUpdate(std::function<void()> request) {
        // Works only while scene 0 is running, because it hangs the request on the menu's probe.
        // Nothing is asked for until the next frame runs.
        find("menu")->getComponent<Probe>()->on("update", [request](Probe& p) {
            request();
            // An empty handler replaces this one, so the request is made once and not again in
            // every later frame of the old scene.
            p.on("update", {});
        });
    }
    // Counts the error lines logged so far; a test compares the count before and after its own
    // requests.
    int errors() const {
        int n = 0;
        for (auto& l : e.log().lines())
            n += l.level == LogLevel::Error ? 1 : 0;
        return n;
    }
    std::map<std::string, int> builds;
};

TEST_F(Scenes, DirectLoadHappensAtTheEndOfTheFrame) {
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(e.activeScene().name(), "main");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    // A Ref turns empty when its object is destroyed, so it can be asked about the old menu after
    // the load, which a plain pointer could not.
    Ref<Object> menu = find("menu");
    int seenInLateUpdate = -1;
    requestInUpdate([] { SceneManager::loadScene(1); });
    // Runs later in the same frame as the request and must still find scene 0 running.
    menu->getComponent<Probe>()->on("lateUpdate", [&](Probe&) { seenInLateUpdate = running(); });
    frames(1);
    // The old scene played its frame out and went after its GUI pass.
    EXPECT_EQ(seenInLateUpdate, 0);
    // The new scene is awake and enabled before the frame ends, but its start is not in the list:
    // that waits for the next frame.
    EXPECT_EQ(journal.take(),
              (Strings{"menu.update", "menu.lateUpdate", "menu.onGUI", "menu.onDisable",
                       "menu.onDestroy", "levelMenuScript.awake", "levelMenuScript.onEnable"}));
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(running(), 1);
    EXPECT_EQ(e.activeScene().name(), "levels");
    EXPECT_NE(find("levelMenuScript"), nullptr);

    // The same load by name, and this time asked for between frames; it is carried out by the end
    // of the next one.
    SceneManager::loadScene("scene1");
    frames(1);
    EXPECT_EQ(running(), 2);
    EXPECT_EQ(e.activeScene().name(), "scene1");
    EXPECT_EQ(e.buildIndexOf("scene1"), 2);
    EXPECT_EQ(e.sceneNameOf(1), "levels");
}

TEST_F(Scenes, ReloadingTheRunningSceneBuildsItAfresh) {
    Ref<Object> before = find("menu");
    SceneManager::loadScene(SceneManager::activeScene().buildIndex());
    // The first frame ends with the reload, and the second starts and updates the new menu.
    frames(2);
    // An object called "menu" exists again, but it is a new one, so the reference to the old one
    // stays empty.
    EXPECT_TRUE(before.empty());
    // Once in SetUp and once for the reload.
    EXPECT_EQ(builds["menu"], 2);
    EXPECT_EQ(journal.of("menu"),
              (Strings{"update", "lateUpdate", "onGUI", "onDisable", "onDestroy", "awake",
                       "onEnable", "start", "update", "lateUpdate", "onGUI"}));
}

TEST_F(Scenes, AsynchronousLoadReportsProgressAndActivatesItself) {
    std::shared_ptr<AsyncOperation> op;
    requestInUpdate([&] { op = SceneManager::loadSceneAsync(2); });
    frames(1);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->buildIndex(), 2);
    // The first sample is taken after the frame that made the request, when the load must still be
    // short of complete.
    std::vector<float> progress{op->progress()};
    // The limit of 20 samples makes a load that never finishes fail the assertion below instead of
    // looping forever.
    while (!op->isDone() && progress.size() < 20) {
        EXPECT_EQ(running(), 0);
        EXPECT_NE(find("menu"), nullptr); // the old scene runs on meanwhile
        frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(running(), 2);
    EXPECT_EQ(progress.back(), 1.0f);
    // Over several frames, never backwards.
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    // The scene is built a single time, however many frames the load was spread over.
    EXPECT_EQ(builds["LevelManager"], 1);
}

// The requests are all made within one update, in the order written; winner is the build index
// that must be running afterwards.
struct Race {
    const char* name;
    std::function<void()> requests;
    int winner;
};

class LastRequest : public Scenes, public ::testing::WithParamInterface<Race> {};

TEST_P(LastRequest, OfTheFrameWins) {
    requestInUpdate(GetParam().requests);
    // Waits for up to 20 frames because the winner may be an asynchronous load, which takes
    // several.
    EXPECT_TRUE(framesUntil([&] { return running() != 0; }, 20));
    EXPECT_EQ(running(), GetParam().winner);
    // A beaten asynchronous load that was still alive would finish in these frames and replace the
    // winner.
    frames(10);
    EXPECT_EQ(running(), GetParam().winner);
    // Only the winner was ever built.
    EXPECT_EQ(builds["levelMenuScript"] + builds["LevelManager"], 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, LastRequest,
                         ::testing::Values(Race{"DirectThenAsync",
                                                [] {
                                                    SceneManager::loadScene(1);
                                                    SceneManager::loadSceneAsync(2);
                                                },
                                                2},
                                           Race{"AsyncThenDirect",
                                                [] {
                                                    SceneManager::loadSceneAsync(2);
                                                    SceneManager::loadScene(1);
                                                },
                                                1},
                                           Race{"TwoDirect",
                                                [] {
                                                    // The first request goes by index and the second by
                                                    // name; "levels" is scene 1, so they compete as
                                                    // equals.
                                                    SceneManager::loadScene(2);
                                                    SceneManager::loadScene("levels");
                                                },
                                                1},
                                           Race{"TwoAsync",
                                                [] {
                                                    SceneManager::loadSceneAsync(1);
                                                    SceneManager::loadSceneAsync(2);
                                                },
                                                2},
                                           Race{"ValidThenUnknown",
                                                [] {
                                                    // Requests for scenes that do not exist do not count
                                                    // as the last one, so scene 2 wins although three
                                                    // calls follow it.
                                                    SceneManager::loadScene(2);
                                                    SceneManager::loadScene(99);
                                                    SceneManager::loadScene("nowhere");
                                                    SceneManager::loadSceneAsync(-1);
                                                },
                                                2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, DirectLoadOverridesAnAsyncLoadOfAnEarlierFrame) {
    std::shared_ptr<AsyncOperation> op;
    requestInUpdate([&] { op = SceneManager::loadSceneAsync(2); });
    frames(2);
    // Makes sure the load is still under way; had it finished, there would be nothing left to
    // override.
    ASSERT_FALSE(op->isDone());
    SceneManager::loadScene(1);
    frames(1);
    EXPECT_EQ(running(), 1);
    frames(10);
    EXPECT_EQ(running(), 1);
    // A beaten operation never reports that it is done, so code that waits for isDone alone would
    // go on waiting.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(builds["LevelManager"], 0);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    // Taken as a baseline, so errors logged during set-up do not matter.
    const int before = errors();
    std::shared_ptr<AsyncOperation> op;
    requestInUpdate([&] {
        SceneManager::loadScene(7);
        SceneManager::loadScene("scene99");
        // Valid indices run from 0 to 2, so 3 is the first one past the end.
        op = SceneManager::loadSceneAsync(3);
    });
    frames(10);
    // One error for each of the three requests.
    EXPECT_EQ(errors(), before + 3);
    EXPECT_TRUE(e.log().contains("scene99"));
    EXPECT_EQ(running(), 0);
    EXPECT_NE(find("menu"), nullptr);
    // Even for an unknown scene the caller gets an operation it can ask, though one that never
    // completes.
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    // An immediate load reports an unknown scene through its return value and also leaves the
    // running scene alone.
    EXPECT_FALSE(e.loadSceneNow(5));
    EXPECT_EQ(running(), 0);
}

TEST_F(CoreTest, UnloadRemovesEveryObjectOnceInSceneOrder) {
    // Scene 0: "a" with children "a1" and "a2", then "b" and "c". Their handlers look around
    // while the scene goes, spawn a leftover, try to keep themselves, and remove each other.
    std::vector<std::string> seen;
    e.registerScene(0, "level", [&](Scene& s) {
        // Notes which of "a" and "c" can still be found at the moment the probe's own onDestroy
        // runs.
        auto watcher = [&](Probe& p) {
            seen.push_back(p.label + (find("a") ? " sees a" : " misses a") +
                           (find("c") ? " and c" : ""));
        };
        Object& a = s.createObject("a");
        a.addComponent<Probe>("a").on("onDestroy", watcher);
        // Debris is created while the scene is already being unloaded. It has to go too, or it
        // would be left over in the next scene.
        s.createObject("a1", &a).addComponent<Probe>("a1").on(
            "onDestroy", [](Probe&) { createObject("debris").addComponent<Probe>("debris"); });
        s.createObject("a2", &a).addComponent<Probe>("a2").on("onDestroy", [](Probe& p) {
            dontDestroyOnLoad(p.gameObject()); // too late: it goes with its scene
        });
        s.createObject("b").addComponent<Probe>("b").on("onDestroy", watcher);
        s.createObject("c").addComponent<Probe>("c").on("onDestroy", [&](Probe&) {
            // Already gone: nothing to find or remove.
            Object* b = find("b");
            seen.push_back(b ? "c finds b" : "c finds no b");
            if (b) destroyImmediate(*b);
        });
    });
    e.registerScene(1, "next", [](Scene& s) { s.createObject("next"); });
    ASSERT_TRUE(e.loadSceneNow(0));
    frames(1);
    journal.take();
    // The whole unload takes place inside this call, so the journal can be read without running a
    // frame.
    ASSERT_TRUE(e.loadSceneNow(1));
    Strings destroyed;
    for (auto& entry : journal.entries)
        if (entry.ends_with(".onDestroy")) destroyed.push_back(entry);
    // Parents go before their children and roots in order of creation, with the late debris last.
    // Each name appears once, despite the attempts to stay or to remove others.
    EXPECT_EQ(destroyed, (Strings{"a.onDestroy", "a1.onDestroy", "a2.onDestroy", "b.onDestroy",
                                  "c.onDestroy", "debris.onDestroy"}));
    // An object can still be found during its own onDestroy, but not once its turn is over. The
    // second entry means that "a" is gone while "c" is still found.
    EXPECT_EQ(seen, (Strings{"a sees a and c", "b misses a and c", "c finds no b"}));
    EXPECT_EQ(e.allObjects().size(), 1u);
    EXPECT_NE(find("next"), nullptr);
    for (const char* gone : {"a", "a1", "a2", "b", "c", "debris"})
        EXPECT_TRUE(e.objectsNamed(gone).empty()) << gone;
}

class Persistent : public Scenes {};

TEST_F(Persistent, MarkedObjectsSurviveLoadsAndOthersGo) {
    Object& banner = e.createObject("AdmobBanner");
    Probe& bannerProbe = banner.addComponent<Probe>("banner");
    Object& view = e.createObject("view", &banner);
    dontDestroyOnLoad(banner);
    Ref<Object> menu = find("menu");
    // The banner gets its start here, before the journal is emptied, so a start seen later would
    // mean that the load had started it again.
    frames(1);
    journal.take();

    SceneManager::loadScene(1);
    frames(2);
    EXPECT_TRUE(menu.empty());
    // The addresses are compared, not just the names, to show that these are the same objects and
    // not rebuilt ones.
    EXPECT_EQ(find("AdmobBanner"), &banner);
    EXPECT_EQ(find("view"), &view);
    EXPECT_EQ(&banner.scene(), &e.persistentScene());
    EXPECT_EQ(&view.scene(), &e.persistentScene());
    EXPECT_TRUE(e.persistentScene().persistent());
    // Not woken or started again; it just runs on.
    EXPECT_EQ(journal.of("banner"),
              (Strings{"update", "lateUpdate", "onGUI", "update", "lateUpdate", "onGUI"}));
    EXPECT_EQ(bannerProbe.gameObject().transform().childCount(), 1);
    // Lookups see both scenes, in creation order.
    auto all = e.allObjects();
    // The banner, its view and the one object of the new scene; the survivors are older and come
    // first.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &banner);
    EXPECT_EQ(all[2]->name(), "levelMenuScript");
}

TEST_F(Persistent, MarkingAChildKeepsItsWholeTree) {
    Object& root = e.createObject("root");
    Object& child = e.createObject("child", &root);
    // Only the child is marked, yet its root must survive as well, since the tree stays together.
    dontDestroyOnLoad(child);
    SceneManager::loadScene(2);
    frames(1);
    EXPECT_EQ(find("root"), &root);
    EXPECT_EQ(find("child"), &child);
}

TEST_F(Persistent, ReparentingMovesAnObjectIntoItsNewParentsScene) {
    Object& holder = e.createObject("AdmobBanner");
    dontDestroyOnLoad(holder);
    Ref<Object> adopted = &e.createObject("adopted");
    // Never marked itself, the object survives because its new parent belongs to the persistent
    // scene.
    adopted->transform().setParent(&holder.transform());
    Ref<Object> sceneRoot = &e.createObject("sceneRoot");
    Ref<Object> leaving = &e.createObject("leaving");
    dontDestroyOnLoad(*leaving);
    // The opposite case: a marked object placed under a root of the running scene loses its
    // protection and goes with that scene.
    leaving->transform().setParent(&sceneRoot->transform());

    SceneManager::loadScene(1);
    frames(1);
    EXPECT_EQ(find("AdmobBanner"), &holder);
    // An assertion, because the next line reads through the reference.
    ASSERT_FALSE(adopted.empty());
    EXPECT_EQ(&adopted->scene(), &e.persistentScene());
    EXPECT_TRUE(sceneRoot.empty());
    EXPECT_TRUE(leaving.empty());
}

} // namespace

} // namespace scene_load_test
