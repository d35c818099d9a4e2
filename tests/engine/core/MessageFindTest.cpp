// Messages by name, and the lookups by name, tag and component type.

#include "CoreFixture.h"

namespace message_find_test {

using namespace engine;
using coretest::CoreTest;
using Strings = std::vector<std::string>;

namespace {

// Handlers from all the classes below append here, so the list shows the order of calls across
// components. It outlives each test, and SetUp has to empty it.
Strings g_heard;

class CoinController : public Behaviour {
public:
    // Ties the text of a message to a member function. Senders use only that text, so the
    // function's own name need not match it.
    static void describe(ClassBuilder& c) { c.message("coinIncrement", &CoinController::coin); }
    void coin() { g_heard.push_back("CoinController.coinIncrement"); }
};

class CoinSound : public Component {
public:
    // One class may answer to several messages, and message() can be chained to list them.
    static void describe(ClassBuilder& c) {
        c.message("coinIncrement", &CoinSound::coin).message("bump", &CoinSound::bump);
    }
    void coin() { g_heard.push_back("CoinSound.coinIncrement"); }
    void bump() { g_heard.push_back("CoinSound.bump"); }
};

// Has no describe(), so it answers to no message.
class Deaf : public Component {};

class Messages : public CoreTest {
protected:
    void SetUp() override {
        g_heard.clear();
        e.createScene();
    }
};

TEST_F(Messages, ReachEveryHandlerOfThatNameOnTheObject) {
    Object& coin = e.createObject("coin_1");
    coin.addComponent<CoinController>();
    // A component without a handler stands between the two that have one, to show that delivery
    // goes past it. Handlers run in the order the components were added.
    coin.addComponent<Deaf>();
    coin.addComponent<CoinSound>();
    Object& other = e.createObject("coin_2");
    // This second object could answer too. The list below holds a single CoinSound entry, so a
    // message stays with the object it was sent to.
    other.addComponent<CoinSound>();

    coin.sendMessage("coinIncrement");
    EXPECT_EQ(g_heard, (Strings{"CoinController.coinIncrement", "CoinSound.coinIncrement"}));
    g_heard.clear();
    coin.sendMessage("bump");
    EXPECT_EQ(g_heard, (Strings{"CoinSound.bump"}));
}

TEST_F(Messages, NeedNoReceiverAndMissInactiveObjects) {
    Object& deaf = e.createObject("deaf");
    deaf.addComponent<Deaf>();
    // A message that nobody handles is simply dropped, whether the object has a component without
    // handlers or was given none.
    deaf.sendMessage("coinIncrement");
    e.createObject("bare").sendMessage("coinIncrement");

    Object& off = e.createObject("off");
    off.addComponent<CoinSound>();
    off.setActive(false);
    off.sendMessage("coinIncrement");
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(Messages, HandlerMayRemoveTheObject) {
    // A handler that removes its object at once leaves the other handlers uncalled.
    struct Remover : Component {
        static void describe(ClassBuilder& c) { c.message("coinIncrement", &Remover::go); }
        void go() {
            // Noted before the removal, so that the handler touches nothing of its own once its
            // object is gone.
            g_heard.push_back("Remover");
            destroyImmediate(gameObject());
        }
    };
    Object& coin = e.createObject("coin");
    coin.addComponent<Remover>();
    coin.addComponent<CoinSound>();
    coin.sendMessage("coinIncrement");
    EXPECT_EQ(g_heard, (Strings{"Remover"}));
    EXPECT_EQ(e.find("coin"), nullptr);
}

class Find : public CoreTest {
protected:
    void SetUp() override { e.createScene(); }
    // The object is created active and only then switched off, so an inactive one still takes its
    // place in the creation order.
    Object& make(std::string name, std::string tag = "Untagged", bool active = true) {
        Object& o = e.createObject(std::move(name));
        o.setTag(std::move(tag));
        o.setActive(active);
        return o;
    }
};

TEST_F(Find, ByNameAndTagSeeActiveObjectsInCreationOrder) {
    // The oldest object shares its name and tag with the next one but is inactive, so lookups must
    // pass over it. The last one shares the name only.
    Object& hidden = make("p3_1", "PD", false);
    Object& first = make("p3_1", "PD");
    Object& second = make("p3_2", "PD");
    Object& twin = make("p3_1", "pickpoint");

    EXPECT_EQ(find("p3_1"), &first);
    EXPECT_EQ(find("p3_2"), &second);
    EXPECT_EQ(find("nothing"), nullptr);
    EXPECT_EQ(findWithTag("PD"), &first);
    EXPECT_EQ(findGameObjectsWithTag("PD"), (std::vector<Object*>{&first, &second}));
    EXPECT_TRUE(findGameObjectsWithTag("none").empty());
    EXPECT_EQ(findWithTag("none"), nullptr);

    // Once active, it comes first in the results: the order follows creation, not the time of
    // activation.
    hidden.setActive(true);
    EXPECT_EQ(find("p3_1"), &hidden);
    EXPECT_EQ(findGameObjectsWithTag("PD"), (std::vector<Object*>{&hidden, &first, &second}));
    first.setActive(false);
    hidden.setActive(false);
    EXPECT_EQ(find("p3_1"), &twin);

    // An object deactivated by its parent is not found either.
    Object& parent = make("parent");
    Object& child = e.createObject("child", &parent);
    child.setTag("Player");
    EXPECT_EQ(findWithTag("Player"), &child);
    parent.setActive(false);
    EXPECT_EQ(findWithTag("Player"), nullptr);
    EXPECT_EQ(find("child"), nullptr);
}

TEST_F(Find, FollowsRenamesAndRetagsAndKeepsCreationOrder) {
    Object& a = make("a", "PD");
    Object& b = make("b", "PD");
    Object& c = make("c", "Finish");

    a.setName("x");
    EXPECT_EQ(find("a"), nullptr);
    EXPECT_EQ(find("x"), &a);
    c.setName("b");
    EXPECT_EQ(find("b"), &b); // b is older than the renamed c
    // When b gives up the name, c answers to it. When b takes it back, b wins again because it is
    // older, so a regained name does not go to the end of the line.
    b.setName("y");
    EXPECT_EQ(find("b"), &c);
    b.setName("b");
    EXPECT_EQ(find("b"), &b);

    // The retagged c joins the list by its age, and the old tag loses it at the same moment.
    c.setTag("PD");
    EXPECT_EQ(findGameObjectsWithTag("PD"), (std::vector<Object*>{&a, &b, &c}));
    EXPECT_TRUE(findGameObjectsWithTag("Finish").empty());
    a.setTag("Finish");
    EXPECT_EQ(findWithTag("PD"), &b);
    EXPECT_EQ(findWithTag("Finish"), &a);
    EXPECT_TRUE(a.compareTag("Finish"));
}

TEST_F(Find, RemovedObjectsAreNotFound) {
    Object& a = make("a", "PD");
    Object& b = make("a", "PD");
    e.destroyImmediate(a);
    EXPECT_EQ(find("a"), &b);
    EXPECT_EQ(findGameObjectsWithTag("PD"), (std::vector<Object*>{&b}));
    e.destroy(b);
    // destroy is carried out during the frame, so one has to run before the lookups can be
    // expected to miss the object. destroyImmediate above needs none.
    frames(1);
    EXPECT_EQ(find("a"), nullptr);
    EXPECT_EQ(findWithTag("PD"), nullptr);
}

// Bus and Car share this base, so that a lookup by Vehicle has to gather both kinds.
class Vehicle : public Behaviour {};
class Bus final : public Vehicle {};
class Car : public Vehicle {};
class Horn : public Component {};

TEST_F(Find, ByComponentTypeIncludingBaseClasses) {
    // Made first and left inactive, so that it heads every order by age once it is switched on.
    Object& bus0 = make("bus0", "Untagged", false);
    bus0.addComponent<Bus>();
    Object& car1 = make("car1");
    Car& c1 = car1.addComponent<Car>();
    Object& bus1 = make("bus1");
    Bus& b1 = bus1.addComponent<Bus>();
    Object& car2 = make("car2");
    Car& c2 = car2.addComponent<Car>();
    car2.addComponent<Horn>();
    // A component added later to an older object still answers in the object's order.
    Bus& late = bus0.addComponent<Bus>();
    bus0.setActive(true);

    EXPECT_EQ(findObjectOfType<Car>(), &c1);
    EXPECT_EQ(findObjectOfType<Horn>(), car2.getComponent<Horn>());
    EXPECT_EQ(findObjectsOfType<Car>(), (std::vector<Car*>{&c1, &c2}));
    auto buses = findObjectsOfType<Bus>();
    ASSERT_EQ(buses.size(), 3u);
    // The three buses are bus0's first one, the late one and b1. The late one was added after b1
    // but belongs to the older object, so it comes before b1.
    EXPECT_EQ(buses[2], &b1);
    EXPECT_EQ(buses[1], &late);

    std::vector<Vehicle*> vehicles = findObjectsOfType<Vehicle>();
    // Two on bus0, then car1, bus1 and car2 with one each: the two classes are mixed by the age of
    // their objects, not listed class by class.
    ASSERT_EQ(vehicles.size(), 5u);
    EXPECT_EQ(&vehicles[0]->gameObject(), &bus0);
    EXPECT_EQ(vehicles[2], &c1);
    EXPECT_EQ(vehicles[3], &b1);
    EXPECT_EQ(vehicles[4], &c2);
    EXPECT_EQ(findObjectOfType<Vehicle>()->gameObject().name(), "bus0");

    bus0.setActive(false);
    EXPECT_EQ(findObjectOfType<Vehicle>(), &c1);
    EXPECT_EQ(findObjectOfType<Bus>(), &b1);
    car1.setActive(false);
    EXPECT_EQ(findObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&b1, &c2}));

    // With car2 gone no car is found, although car1 still exists: it is inactive. The only Horn
    // was on car2.
    e.destroyImmediate(car2);
    EXPECT_EQ(findObjectOfType<Car>(), nullptr);
    EXPECT_EQ(findObjectOfType<Horn>(), nullptr);
    EXPECT_TRUE(findObjectsOfType<Car>().empty());
    // The lookups above had to be right before this tidying, and the one below must still be right
    // after it.
    frames(1); // the type lists are tidied at the end of the frame
    EXPECT_EQ(findObjectOfType<Vehicle>(), &b1);
}

TEST_F(Find, SeveralComponentsOfATypeOnOneObjectKeepTheirOrder) {
    std::vector<Horn*> made;
    // Makes 80 components, two for each of 40 objects. Both are added before the next object is
    // made, so the order in which they were made is also the order expected.
    for (int i = 0; i < 40; ++i) {
        Object& o = make("car");
        made.push_back(&o.addComponent<Horn>());
        made.push_back(&o.addComponent<Horn>());
    }
    // The two on one object tie when compared by object alone, so ordering by object must also
    // keep such pairs as they were added.
    EXPECT_EQ(findObjectsOfType<Horn>(), made);
}

} // namespace

} // namespace message_find_test
