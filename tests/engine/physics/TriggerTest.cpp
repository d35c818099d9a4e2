// Trigger zones as the pick points, props and fall zones meet them: enter once, stay once per
// physics step per collider inside, exit once; removal at the end of the frame keeps reporting
// until then, removal at once stops it.

#include "PhysicsScenes.h"

#include <gtest/gtest.h>

#include <map>

namespace physics_test::trigger_test {
namespace {

struct ZoneCase {
    const char* name;
    int colliders; // on child objects of the moving body; 0: one collider on the body itself
};

class TriggerPassage : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TriggerPassage, ReportsEnterStayEveryStepAndExitPerCollider) {
    const ZoneCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("zone");
    auto [zone, zoneBox, zoneLog] = makeZone(s, "zone", Vec3(2));

    Object& mover = s.createObject("bus");
    mover.transform().setPosition({-4, 0, 0});
    auto& rb = mover.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({5, 0, 0});
    auto& moverLog = mover.addComponent<ContactLog>();
    std::vector<Collider*> parts;
    std::vector<ContactLog*> partLogs;
    if (c.colliders == 0) {
        parts.push_back(&mover.addComponent<SphereCollider>());
    } else {
        for (int i = 0; i < c.colliders; ++i) {
            Object& part = s.createObject("part", &mover);
            part.transform().setLocalPosition({0, 0, i * 0.4f});
            auto& sphere = part.addComponent<SphereCollider>();
            sphere.radius = 0.3f;
            parts.push_back(&sphere);
            partLogs.push_back(&part.addComponent<ContactLog>());
        }
    }

    e.run(2.0);
    ASSERT_GT(mover.transform().position().x, 3) << "the body went through the zone";

    // Per collider inside: one enter, then one stay in every later step it stays inside, then one
    // exit, in that order and with nothing in between.
    for (Collider* part : parts) {
        std::vector<const ContactLog::Event*> mine;
        for (auto& ev : zoneLog.events)
            if (ev.other == part) mine.push_back(&ev);
        ASSERT_GE(mine.size(), 3u);
        EXPECT_EQ(mine.front()->kind, "enter");
        EXPECT_EQ(mine.back()->kind, "exit");
        for (size_t i = 1; i + 1 < mine.size(); ++i) {
            EXPECT_EQ(mine[i]->kind, "stay");
            EXPECT_NEAR(mine[i]->step - mine[i - 1]->step, e.time().fixedDeltaTime, 1e-6)
                << "one stay per physics step";
        }
        // 2 m of zone plus the collider's own width, at 5 m/s and 50 steps per second.
        const float width = 2 + 2 * static_cast<SphereCollider*>(part)->radius;
        EXPECT_NEAR(static_cast<double>(mine.size()), width / 5 * 50, 2);
    }
    // A step with k colliders inside brings k stay reports.
    std::map<double, int> staysPerStep;
    for (auto& ev : zoneLog.events)
        if (ev.kind == "stay") ++staysPerStep[ev.step];
    int most = 0;
    for (auto& [step, n] : staysPerStep)
        most = std::max(most, n);
    EXPECT_EQ(most, std::max(c.colliders, 1));

    // The other side hears the same, with the zone as the other collider: the collider's own
    // object and the body's object alike.
    EXPECT_EQ(moverLog.count("enter"), static_cast<int>(parts.size()));
    EXPECT_EQ(moverLog.count("exit"), static_cast<int>(parts.size()));
    EXPECT_EQ(moverLog.count("stay"), zoneLog.count("stay"));
    for (auto& ev : moverLog.events)
        EXPECT_EQ(ev.other, &zoneBox);
    for (ContactLog* log : partLogs) {
        EXPECT_EQ(log->count("enter"), 1);
        EXPECT_EQ(log->count("exit"), 1);
    }
    EXPECT_EQ(zoneBox.attachedRigidbody(), nullptr);
    for (Collider* part : parts)
        EXPECT_EQ(part->attachedRigidbody(), &rb);
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerPassage,
                         ::testing::Values(ZoneCase{"OneColliderOnTheBody", 0},
                                           ZoneCase{"TwoCollidersOnChildren", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Removes the other side's object on its first stay report.
class RemoveOnStay : public Component {
public:
    bool immediate = false;
    bool done = false;
    void onTriggerStay(Collider& other) override {
        if (done) return;
        done = true;
        Object& o = other.attachedRigidbody()->gameObject();
        if (immediate)
            destroyImmediate(o);
        else
            destroy(o);
    }
};

struct RemovalCase {
    const char* name;
    bool immediate;
    int staysAfterRemoval; // in the rest of that frame's five physics steps
};

class TriggerRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(TriggerRemoval, AtTheEndOfTheFrameKeepsReportingUntilThenAtOnceStops) {
    const RemovalCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("zone");
    auto [zone, box, log] = makeZone(s, "pickpoint", Vec3(10));
    auto& remover = zone.addComponent<RemoveOnStay>();
    remover.immediate = c.immediate;

    // A parked body with two colliders inside the zone.
    Object& bus = s.createObject("bus");
    bus.addComponent<Rigidbody>().useGravity = false;
    for (float z : {-1.0f, 1.0f}) {
        Object& part = s.createObject("carbody", &bus);
        part.transform().setLocalPosition({0, 0, z});
        part.addComponent<BoxCollider>();
    }

    e.step(0.02);
    ASSERT_EQ(log.count("enter"), 2);
    ASSERT_EQ(log.count("stay"), 0);

    // One frame of five physics steps; the first stay report removes the bus.
    e.step(0.1);
    EXPECT_TRUE(remover.done);
    EXPECT_EQ(log.count("stay"), 1 + c.staysAfterRemoval);
    EXPECT_EQ(e.find("bus"), nullptr);

    e.run(0.5);
    EXPECT_EQ(log.count("stay"), 1 + c.staysAfterRemoval);
    EXPECT_EQ(log.count("exit"), 0) << "a removed collider says nothing more";
    EXPECT_EQ(log.count("enter"), 2);
}

INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemoval,
                         ::testing::Values(RemovalCase{"DestroyAtEndOfFrame", false, 1 + 4 * 2},
                                           RemovalCase{"DestroyImmediate", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, DisabledAndInactiveCollidersLeaveTheZoneSilently) {
    Engine e;
    Scene& s = e.createScene("zone");
    auto [zone, box, log] = makeZone(s, "zone", Vec3(10));
    Object& a = makeBox(s, "a", {0, 0, 0}, Vec3(1), 1);
    Object& b = makeBox(s, "b", {2, 0, 0}, Vec3(1), 1);
    a.getComponent<Rigidbody>()->useGravity = false;
    b.getComponent<Rigidbody>()->useGravity = false;

    e.step(0.02);
    ASSERT_EQ(log.count("enter"), 2);
    a.getComponent<BoxCollider>()->setEnabled(false);
    b.setActive(false);
    e.run(0.2);
    EXPECT_EQ(log.count("stay"), 0);
    EXPECT_EQ(log.count("exit"), 0);

    // Back in the world, each enters afresh.
    a.getComponent<BoxCollider>()->setEnabled(true);
    b.setActive(true);
    e.step(0.02);
    EXPECT_EQ(log.count("enter"), 4);
}

// A pick point needs three seconds of standing still: the parked bus falls asleep in the zone
// and the zone goes on reporting it every step.
TEST(Trigger, ASleepingBodyInsideStillStaysEveryStep) {
    Engine e;
    Scene& s = e.createScene("stop");
    makeGround(s);
    auto [zone, box, log] = makeZone(s, "p1_1", Vec3(8, 4, 8));
    Object& bus = makeBox(s, "Bus 2", {0, 1, 0}, Vec3(2.5f, 2, 6), 8000);
    e.run(4.0, 0.02);
    ASSERT_TRUE(bus.getComponent<Rigidbody>()->isSleeping());

    const int before = log.count("stay");
    e.run(1.0, 0.02);
    EXPECT_EQ(log.count("stay") - before, 50);
    EXPECT_EQ(log.count("exit"), 0);
}

// Loads the next level from inside a report, as a finish line does.
class LoadOnEnter : public Component {
public:
    void onTriggerEnter(Collider&) override { Engine::current().loadSceneNow(1); }
};

Object& floatingBox(Scene& s, const std::string& name, const Vec3& pos) {
    Object& o = makeBox(s, name, pos, Vec3(1), 10);
    o.getComponent<Rigidbody>()->useGravity = false;
    return o;
}

// The first report's handler unloads the world the step's reports came from: the rest of them
// go to no one, and the next level's zone hears only its own, from its first step on.
TEST(Trigger, ALevelLoadedFromAReportHearsOnlyItsOwnReports) {
    Engine e;
    e.registerScene(0, "finish", [](Scene& s) {
        makeZone(s, "finish", Vec3(10)).object.addComponent<LoadOnEnter>();
        floatingBox(s, "bus", {-2, 0, 0});
        floatingBox(s, "car", {2, 0, 0});
    });
    e.registerScene(1, "stop", [](Scene& s) {
        makeZone(s, "stop", Vec3(10));
        floatingBox(s, "bus", {0, 0, 0});
    });
    ASSERT_TRUE(e.loadSceneNow(0));
    e.run(0.1, 0.02);
    Object* stop = e.find("stop");
    ASSERT_NE(stop, nullptr);
    const ContactLog& log = *stop->getComponent<ContactLog>();
    ASSERT_EQ(log.count("enter"), 1);
    for (const ContactLog::Event& ev : log.events)
        EXPECT_EQ(&ev.other->gameObject().scene(), &stop->scene()) << ev.kind;

    const int before = log.count("stay");
    e.run(1.0, 0.02);
    EXPECT_EQ(log.count("stay") - before, 50);
    EXPECT_EQ(log.count("enter"), 1);
    EXPECT_EQ(log.count("exit"), 0);
}

struct BoxInZoneCase {
    const char* name;
    Vec3 offset; // of the box's centre from the zone's
    bool turned; // turned 45 degrees about x, then 45 about y
    bool entered;
};

class BoxInZone : public ::testing::TestWithParam<BoxInZoneCase> {};

// A box zone and a box body, both 2 m cubes: the zone reports the box only where the two really
// overlap, turned or not; bounds that overlap are not enough.
TEST_P(BoxInZone, EntersOnlyWhereTheBoxesOverlap) {
    const BoxInZoneCase& c = GetParam();
    Engine e;
    Scene& s = e.createScene("zone");
    auto [zone, zoneBox, log] = makeZone(s, "zone", Vec3(2));
    Object& box = makeBox(s, "crate", c.offset, Vec3(2), 10);
    box.getComponent<Rigidbody>()->useGravity = false;
    if (c.turned)
        box.transform().setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)));

    e.run(0.2, 0.02);
    EXPECT_EQ(log.count("enter"), c.entered ? 1 : 0);
    EXPECT_EQ(log.count("stay") > 0, c.entered);
    EXPECT_EQ(log.count("exit"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BoxInZone,
    ::testing::Values(BoxInZoneCase{"FaceIntoIt", {1.9f, 0, 0}, false, true},
                      BoxInZoneCase{"FaceClearOfIt", {2.05f, 0, 0}, false, false},
                      BoxInZoneCase{"TurnedCornerIntoIt", {-1.2f, 0, -1.2f}, true, true},
                      // Every face's axis sees them overlap; an edge of each keeps them apart.
                      BoxInZoneCase{
                          "TurnedClearOfItAcrossTwoEdges", {-2.3f, 0, -2.3f}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace physics_test::trigger_test
