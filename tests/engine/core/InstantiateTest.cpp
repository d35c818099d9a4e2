// Copies made from a template: what is copied, where references point, and when the copy wakes.

#include "CoreFixture.h"

namespace instantiate_test {

using namespace engine;
using coretest::CoreTest;
using coretest::Probe;
using Strings = std::vector<std::string>;

namespace {

// A component with one field of every kind a template's parts refer to each other by.
class Wiring : public Behaviour {
public:
    // The defaults differ from the values SetUp gives the bus (7, 100 and "set"), so a copy that
    // was merely constructed afresh would fail the test.
    int hp = 5;
    float speed = 0.5f;
    std::string label = "plain";
    Ref<Object> wheel;
    Ref<Wiring> wheelWiring;
    Ref<Object> road;
    Ref<Probe> roadProbe;
    std::vector<Ref<Object>> parts;

    // Hands each field to the visitor under a name. A field added to the class needs a line here
    // too, or no visitor will meet it.
    void reflect(FieldVisitor& v) override {
        v("hp", hp);
        v("speed", speed);
        v("label", label);
        v("wheel", wheel);
        v("wheelWiring", wheelWiring);
        v("road", road);
        v("roadProbe", roadProbe);
        v("parts", parts);
    }
};

class Instantiate : public CoreTest {
protected:
    // "road" outside the template; template "Bus" with child "Wheel" and grandchild "Hub".
    void SetUp() override {
        // The road is made apart from the bus, so a reference to it has no counterpart in a copy
        // and must go on pointing at the original.
        e.createScene();
        road = &e.createObject("road");
        roadProbe = &road->addComponent<Probe>("road");
        bus = &e.createObject("Bus");
        bus->setTag("Player");
        bus->transform().setPosition({1, 2, 3});
        busWiring = &bus->addComponent<Wiring>();
        bus->addComponent<Probe>("bus");
        wheel = &e.createObject("Wheel", bus);
        wheel->transform().setLocalPosition({0.5f, 0, 0});
        wheelWiring = &wheel->addComponent<Wiring>();
        // The child's component also differs from its defaults, in a field and in its enabled
        // flag, so that a copy which looked after the root alone would be caught.
        wheelWiring->hp = 1;
        wheelWiring->setEnabled(false);
        // A second level of children shows that copying goes on below the direct children.
        e.createObject("Hub", wheel);

        busWiring->hp = 7;
        busWiring->speed = 100;
        busWiring->label = "set";
        busWiring->wheel = wheel;
        busWiring->wheelWiring = wheelWiring;
        busWiring->road = road;
        busWiring->roadProbe = roadProbe;
        // One list holds the four cases of a reference: to a child, to something outside, to the
        // template's own root, and to nothing.
        busWiring->parts = {wheel, road, bus, nullptr};
        wheelWiring->wheel = bus; // a child pointing back at its root
        // Adding probes to active objects has already woken them. Emptying the journal here leaves
        // only what the tests themselves cause.
        journal.take();
    }
    Object* road = nullptr;
    Probe* roadProbe = nullptr;
    Object* bus = nullptr;
    Wiring* busWiring = nullptr;
    Object* wheel = nullptr;
    Wiring* wheelWiring = nullptr;
};

TEST_F(Instantiate, CopiesChildrenComponentsAndFields) {
    Object& copy = e.instantiate(*bus);
    ASSERT_NE(&copy, bus);
    EXPECT_EQ(copy.name(), "Bus");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    ASSERT_EQ(copy.transform().childCount(), 1);
    Object& copyWheel = copy.transform().child(0)->gameObject();
    EXPECT_EQ(copyWheel.name(), "Wheel");
    EXPECT_NE(&copyWheel, wheel);
    EXPECT_EQ(copyWheel.transform().localPosition(), Vec3(0.5f, 0, 0));
    ASSERT_NE(copyWheel.transform().find("Hub"), nullptr);

    auto* w = copy.getComponent<Wiring>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, busWiring);
    EXPECT_EQ(w->hp, 7);
    EXPECT_EQ(w->speed, 100);
    EXPECT_EQ(w->label, "set");
    EXPECT_EQ(copy.getComponent<Probe>()->label, "bus");
    // The wheel's own Wiring was switched off in the template, and its copy must come out switched
    // off as well.
    auto* ww = copyWheel.getComponent<Wiring>();
    ASSERT_NE(ww, nullptr);
    EXPECT_EQ(ww->hp, 1);
    EXPECT_FALSE(ww->enabled());

    // References into the template lead into the copy; those outside it stay.
    EXPECT_EQ(w->wheel.get(), &copyWheel);
    EXPECT_EQ(w->wheelWiring.get(), ww);
    EXPECT_EQ(ww->wheel.get(), &copy);
    EXPECT_EQ(w->road.get(), road);
    EXPECT_EQ(w->roadProbe.get(), roadProbe);
    ASSERT_EQ(w->parts.size(), 4u);
    EXPECT_EQ(w->parts[0].get(), &copyWheel);
    EXPECT_EQ(w->parts[1].get(), road);
    EXPECT_EQ(w->parts[2].get(), &copy);
    EXPECT_TRUE(w->parts[3].empty());
    // The template is as it was.
    EXPECT_EQ(busWiring->wheel.get(), wheel);
    EXPECT_EQ(busWiring->parts[2].get(), bus);
    EXPECT_EQ(wheelWiring->wheel.get(), bus);

    // The copy is found after the template, and woke at once.
    EXPECT_EQ(findGameObjectsWithTag("Player"), (std::vector<Object*>{bus, &copy}));
    // One probe wakes, not two: the road's probe lies outside the template, and neither the wheel
    // nor the hub carries one.
    EXPECT_EQ(journal.take(), (Strings{"bus.awake", "bus.onEnable"}));
    frames(1);
    // Each call appears twice because the template and the copy both write under the label "bus".
    // No frame ran in SetUp, so the template starts in this frame too, and each stage is finished
    // for both before the next begins.
    EXPECT_EQ(journal.of("bus"), (Strings{"start", "start", "update", "update", "lateUpdate",
                                          "lateUpdate", "onGUI", "onGUI"}));
}

TEST_F(Instantiate, InactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
    // The template was awake before this, so switching it off writes to the journal. That is taken
    // out before the copy is made.
    bus->setActive(false);
    journal.take();
    Object& copy = e.instantiate(*bus);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(find("Bus"), nullptr);
    frames(2);
    EXPECT_TRUE(journal.of("bus").empty());

    copy.setActive(true);
    // of() reads the journal without emptying it, which is why the list after the next frame
    // begins with awake and onEnable again.
    EXPECT_EQ(journal.of("bus"), (Strings{"awake", "onEnable"}));
    EXPECT_EQ(find("Bus"), &copy);
    frames(1);
    EXPECT_EQ(journal.of("bus"),
              (Strings{"awake", "onEnable", "start", "update", "lateUpdate", "onGUI"}));
    // The template still sleeps.
    EXPECT_FALSE(bus->getComponent<Probe>()->started());
}

TEST_F(Instantiate, CopyIsPlacedBeforeItWakes) {
    std::vector<Vec3> wokeAt;
    // The handler is put on the template, which has already woken and will not do so again. The
    // single entry in wokeAt therefore comes from the copy, which takes the handler over with the
    // probe.
    bus->getComponent<Probe>()->on("awake",
                                   [&](Probe& p) { wokeAt.push_back(p.transform().position()); });
    const Quat turned = math::euler(0, 90, 0);
    Object& copy = e.instantiate(*bus, Vec3(10, 0, -4), turned);
    ASSERT_EQ(wokeAt.size(), 1u);
    EXPECT_EQ(wokeAt[0], Vec3(10, 0, -4));
    // The child keeps its place relative to the copy.
    Vec3 wheelAt = copy.transform().child(0)->position();
    // The wheel sits 0.5 along the bus's x axis. Turning the bus by 90 degrees about y points that
    // axis along -z, so the wheel lands at x = 10 and z = -4 - 0.5 = -4.5. Rotation rounds, hence
    // the tolerance.
    EXPECT_NEAR(wheelAt.x, 10, 1e-5);
    EXPECT_NEAR(wheelAt.z, -4.5f, 1e-5);

    // Given a parent but no position, the copy keeps the template's local position under its new
    // parent.
    Object& underRoad = e.instantiate(*wheel, &road->transform());
    EXPECT_EQ(underRoad.transform().parent(), &road->transform());
    EXPECT_EQ(underRoad.transform().localPosition(), Vec3(0.5f, 0, 0));
}

TEST_F(Instantiate, CopyOfACopyRefersToItself) {
    Object& first = e.instantiate(*bus);
    Object& second = e.instantiate(first);
    auto* w = second.getComponent<Wiring>();
    EXPECT_EQ(w->wheel.get(), &second.transform().child(0)->gameObject());
    EXPECT_EQ(w->road.get(), road);
    // Removing the middle copy must not disturb the second one, whose link leads to its own wheel
    // and not to the wheel of the copy it was made from.
    e.destroyImmediate(first);
    EXPECT_FALSE(w->wheel.empty());
}

} // namespace

} // namespace instantiate_test
