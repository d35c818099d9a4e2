// Transforms of scene objects: the hierarchy, local and world values, and the rotation helpers
// the game steers with.

#include "CoreFixture.h"

#include <gmock/gmock.h>

namespace transform_test {

using namespace engine;
using coretest::CoreTest;

namespace {

MATCHER_P(Near, want, "") {
    return glm::length(arg - want) < 1e-4f;
}

// Euler angles equal up to whole turns.
MATCHER_P(SameAngles, want, "") {
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(std::fabs(arg[i] - want[i]), 360.0f);
        if (std::min(d, 360.0f - d) > 1e-3f) return false;
    }
    return true;
}

// Same rotation (q and -q are one rotation).
MATCHER_P(SameRotation, want, "") {
    return std::fabs(std::fabs(glm::dot(arg, want)) - 1.0f) < 1e-5f;
}

class Transforms : public CoreTest {
protected:
    void SetUp() override { e.createScene(); }
    Transform& make(const char* name, Transform* parent = nullptr) {
        return e.createObject(name, parent ? &parent->gameObject() : nullptr).transform();
    }
};

TEST_F(Transforms, ChildFollowsItsParentsPlaceTurnAndScale) {
    Transform& bus = make("bus");
    Transform& door = make("door", &bus);
    door.setLocalPosition({1, 0, 0});
    bus.setPosition({10, 0, 5});
    bus.setEulerAngles({0, 90, 0}); // facing +x; its right is -z
    bus.setLocalScale(Vec3(2));

    EXPECT_THAT(door.position(), Near(Vec3(10, 0, 3)));
    EXPECT_THAT(door.rotation(), SameRotation(bus.rotation()));
    EXPECT_THAT(door.lossyScale(), Near(Vec3(2)));
    EXPECT_THAT(door.forward(), Near(Vec3(1, 0, 0)));
    EXPECT_THAT(door.right(), Near(Vec3(0, 0, -1)));
    EXPECT_THAT(bus.transformPoint({1, 0, 0}), Near(door.position()));
    EXPECT_THAT(bus.inverseTransformPoint(door.position()), Near(Vec3(1, 0, 0)));
    EXPECT_THAT(bus.inverseTransformDirection({1, 0, 0}), Near(Vec3(0, 0, 1)));

    // World values set on the child come back as local ones.
    door.setPosition({10, 4, 5});
    EXPECT_THAT(door.localPosition(), Near(Vec3(0, 2, 0)));
    door.setRotation(math::identity());
    EXPECT_THAT(door.localEulerAngles(), SameAngles(Vec3(0, 270, 0)));
    EXPECT_THAT(door.eulerAngles(), SameAngles(Vec3(0)));
    EXPECT_THAT(door.localToWorldMatrix() * Vec4(0, 0, 0, 1), Near(Vec4(10, 4, 5, 1)));

    bus.translate({0, 0, 1});
    EXPECT_THAT(door.position(), Near(Vec3(10, 4, 6)));
    EXPECT_EQ(&door.root(), &bus);
    EXPECT_TRUE(door.isChildOf(bus));
    EXPECT_FALSE(bus.isChildOf(door));
    EXPECT_EQ(bus.find("door"), &door);
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},
        {{80, 200, 10}, {80, 200, 10}},
        {{90, 30, 0}, {90, 30, 0}}, // looking straight down: all of the turn in y
        {{90, 30, 20}, {90, 10, 0}},
        {{89.9f, 10, 5}, {89.9f, 10, 5}},
        {{-89.95f, 0, 0}, {270.05f, 0, 0}},
    };
    Transform& t = make("t");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        t.setEulerAngles(c.in);
        const Vec3 got = t.eulerAngles();
        EXPECT_THAT(got, SameAngles(c.out));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
        EXPECT_THAT(math::euler(t.eulerAngles()), SameRotation(math::euler(c.in)));
    }
    // Order z, x, y: a roll, then a pitch, then a yaw.
    t.setEulerAngles({0, 90, 0});
    EXPECT_THAT(t.forward(), Near(Vec3(1, 0, 0)));
    t.setEulerAngles({90, 0, 0});
    EXPECT_THAT(t.forward(), Near(Vec3(0, -1, 0)));
    t.setEulerAngles({0, 0, 90});
    EXPECT_THAT(t.up(), Near(Vec3(-1, 0, 0)));
    t.setEulerAngles({90, 90, 0});
    EXPECT_THAT(t.forward(), Near(Vec3(0, -1, 0)));
    EXPECT_THAT(t.up(), Near(Vec3(1, 0, 0)));
    t.setLocalEulerAngles({0, 0, 0});
    t.rotate({0, 90, 0});
    t.rotate({0, 90, 0});
    EXPECT_THAT(t.forward(), Near(Vec3(0, 0, -1)));
}

TEST_F(Transforms, LookAtAndLookRotationHonourTheUpVector) {
    Transform& cam = make("camera");
    cam.setPosition({0, 0, -10});
    cam.lookAt({0, 0, 0});
    EXPECT_THAT(cam.forward(), Near(Vec3(0, 0, 1)));
    EXPECT_THAT(cam.up(), Near(Vec3(0, 1, 0)));

    cam.lookAt({10, 0, -10});
    EXPECT_THAT(cam.forward(), Near(Vec3(1, 0, 0)));
    EXPECT_THAT(cam.up(), Near(Vec3(0, 1, 0)));

    cam.lookAt({0, 0, 0}, {1, 1, 0});
    EXPECT_THAT(cam.forward(), Near(Vec3(0, 0, 1)));
    EXPECT_THAT(cam.up(), Near(glm::normalize(Vec3(1, 1, 0))));

    // Looking at where it already stands leaves it as it was.
    const Quat before = cam.rotation();
    cam.lookAt(cam.position());
    EXPECT_THAT(cam.rotation(), SameRotation(before));

    // Along the up vector itself it still gives a proper rotation facing that way.
    Quat down = math::lookRotation({0, -5, 0});
    EXPECT_THAT(down * math::kForward, Near(Vec3(0, -1, 0)));
    EXPECT_NEAR(glm::length(down), 1.0f, 1e-5f);
    EXPECT_THAT(math::lookRotation({0, 0, 0}), SameRotation(math::identity()));
    EXPECT_THAT(math::lookRotation({1, 0, 0}) * math::kUp, Near(Vec3(0, 1, 0)));

    // A child looking somewhere turns in the world, whatever its parent's turn.
    Transform& parent = make("parent");
    parent.setEulerAngles({0, 45, 0});
    Transform& child = make("child", &parent);
    child.lookAt(child.position() + Vec3(0, 0, -1));
    EXPECT_THAT(child.forward(), Near(Vec3(0, 0, -1)));
}

TEST_F(Transforms, MoveTowardsStopsAtTheTarget) {
    EXPECT_THAT(math::moveTowards(Vec3(0), Vec3(10, 0, 0), 3), Near(Vec3(3, 0, 0)));
    EXPECT_THAT(math::moveTowards(Vec3(9, 0, 0), Vec3(10, 0, 0), 3), Near(Vec3(10, 0, 0)));
    EXPECT_THAT(math::moveTowards(Vec3(1, 2, 3), Vec3(1, 2, 3), 1), Near(Vec3(1, 2, 3)));
    EXPECT_THAT(math::moveTowards(Vec3(0), Vec3(0, 3, 4), 2.5f), Near(Vec3(0, 1.5f, 2)));
    EXPECT_FLOAT_EQ(math::moveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(5.0f, 6.0f, 2.0f), 6.0f);

    // A passenger walking to the bus a fixed step per frame arrives and stays.
    Transform& walker = make("walker");
    const Vec3 bus(3, 0, 4);
    int frames = 0;
    while (walker.position() != bus && frames < 100) {
        walker.setPosition(math::moveTowards(walker.position(), bus, 0.5f));
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    walker.setPosition(math::moveTowards(walker.position(), bus, 0.5f));
    EXPECT_EQ(walker.position(), bus);
}

// World values are remembered between reads; whatever changes above an object after it was
// read must show in the next read, however far up it happened.
TEST_F(Transforms, WorldValuesFollowChangesAboveAfterBeingRead) {
    Transform& bus = make("bus");
    Transform& seat = make("seat", &bus);
    Transform& driver = make("driver", &seat);
    seat.setLocalPosition({0, 1, 2});
    driver.setLocalPosition({0, 0.5f, 0});
    EXPECT_THAT(driver.position(), Near(Vec3(0, 1.5f, 2)));

    bus.setPosition({10, 0, 0}); // two levels up
    EXPECT_THAT(driver.position(), Near(Vec3(10, 1.5f, 2)));
    EXPECT_THAT(driver.transformPoint({1, 0, 0}), Near(Vec3(11, 1.5f, 2)));

    seat.setLocalEulerAngles({0, 90, 0}); // one level up: the driver's right is now -z
    EXPECT_THAT(driver.transformPoint({1, 0, 0}), Near(Vec3(10, 1.5f, 1)));

    Transform& tram = make("tram");
    tram.setPosition({0, 0, -20});
    EXPECT_THAT(driver.position(), Near(Vec3(10, 1.5f, 2)));
    seat.setParent(&tram, false); // moved to another vehicle, local values kept
    EXPECT_THAT(driver.position(), Near(Vec3(0, 1.5f, -18)));
    tram.setLocalScale(Vec3(2));
    EXPECT_THAT(driver.position(), Near(Vec3(0, 3, -16)));
    EXPECT_THAT(driver.localToWorldMatrix() * Vec4(0, 0, 0, 1), Near(Vec4(0, 3, -16, 1)));
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalValues) {
    struct Case {
        bool keepWorld;
        Vec3 position; // world place of the child afterwards
        Vec3 localPosition;
        Vec3 forward;
        Vec3 lossyScale;
    };
    const Case cases[] = {
        {true, {5, 0, 0}, {0, 0, -2.5f}, {0, 0, 1}, {1, 1, 1}},
        {false, {10, 0, -10}, {5, 0, 0}, {1, 0, 0}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepWorld);
        Transform& parent = make("parent");
        parent.setPosition({10, 0, 0});
        parent.setEulerAngles({0, 90, 0});
        parent.setLocalScale(Vec3(2));
        Transform& child = make("child");
        child.setPosition({5, 0, 0});
        child.setParent(&parent, c.keepWorld);
        EXPECT_EQ(child.parent(), &parent);
        EXPECT_EQ(parent.childCount(), 1);
        EXPECT_THAT(child.position(), Near(c.position));
        EXPECT_THAT(child.localPosition(), Near(c.localPosition));
        EXPECT_THAT(child.forward(), Near(c.forward));
        EXPECT_THAT(child.lossyScale(), Near(c.lossyScale));

        // Back to the top with the world place kept.
        const Vec3 was = child.position();
        child.setParent(nullptr);
        EXPECT_EQ(parent.childCount(), 0);
        EXPECT_THAT(child.position(), Near(was));
        EXPECT_THAT(child.localPosition(), Near(was));
        EXPECT_THROW(parent.setParent(&parent), std::invalid_argument);
        e.destroyImmediate(parent.gameObject());
        e.destroyImmediate(child.gameObject());
    }
}

TEST_F(Transforms, ParentCannotBecomeItsOwnDescendant) {
    Transform& a = make("a");
    Transform& b = make("b", &a);
    Transform& c = make("c", &b);
    EXPECT_THROW(a.setParent(&c), std::invalid_argument);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.root().gameObject().name(), "a");
    EXPECT_EQ(a.find("b/c"), &c);
    EXPECT_EQ(a.find("b/x"), nullptr);
}

// Parts placed in the world one after another in one frame (the bus's wheels in its model)
// land where they are put, also when the frame or one above it moved between two of them.
TEST_F(Transforms, PlacingInTheWorldFollowsAParentThatMoved) {
    Transform& bus = make("bus");
    Transform& model = make("model", &bus);
    Transform& left = make("left", &model);
    Transform& right = make("right", &model);
    model.setLocalPosition({0, 1, 0});
    bus.setEulerAngles({0, 90, 0});
    const Vec3 spot(4, 0, 2);
    left.setPosition(spot);
    right.setPosition(spot);
    EXPECT_THAT(left.position(), Near(spot));
    EXPECT_EQ(left.localPosition(), right.localPosition());

    model.setLocalPosition({0, 3, 0}); // the frame itself moves
    right.setPosition(spot);
    EXPECT_THAT(right.position(), Near(spot));
    EXPECT_THAT(model.inverseTransformPoint(spot), Near(right.localPosition()));

    bus.setPosition({10, 0, 0}); // the bus above it moves
    left.setPosition(spot);
    EXPECT_THAT(left.position(), Near(spot));
    EXPECT_THAT(model.inverseTransformPoint(spot), Near(left.localPosition()));
}

TEST_F(Transforms, RoundingSendsHalvesToEven) {
    const std::pair<float, int> cases[] = {{2.5f, 2},   {3.5f, 4},  {-0.5f, 0},
                                           {-1.5f, -2}, {0.49f, 0}, {99.5f, 100}};
    for (auto [v, want] : cases)
        EXPECT_EQ(math::roundToInt(v), want) << v;
    EXPECT_FLOAT_EQ(math::repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(math::repeat(-10, 360), 350);
}

} // namespace

} // namespace transform_test
