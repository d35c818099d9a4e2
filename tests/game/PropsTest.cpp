// The props by the road: health and fuel packs, oil barrels, explosives, the fall zone and
// coins, as the bus meets them.

#include "BusLevelFixture.h"

namespace props_test {

using namespace gametest;

namespace {

// A prop with a trigger zone 4 m across, reaching 4 m up from `at`.
Object& addPickup(Scene& s, std::string name, std::string tag, const Vec3& at) {
    Object& prop = s.createObject(std::move(name));
    prop.setTag(std::move(tag));
    prop.transform().setPosition(at);
    addBox(prop, {4, 4, 4}, true).center = Vec3(0, 2, 0);
    prop.addComponent<game::BusCollisions>();
    return prop;
}

class Props : public BusLevelTest {
protected:
    static constexpr Vec3 kPropAt{0, 0, 40};
    // Where the bus stands with its body and its front bumper in a prop at kPropAt.
    static constexpr Vec3 kOnProp{0, 0, 35};

    // The bus standing clear of everything, with what `build` adds.
    void playWithBus(const std::function<void(Scene&)>& build, const BusShape& shape = {}) {
        play([build, shape](Scene& s) {
            addBus(s, {0, 0, 0}, shape);
            build(s);
        });
    }
    // The bus set down onto the prop; its colliders are inside after the next physics step.
    void driveInto(const Vec3& at = kOnProp) {
        placeBus(at);
        frames(3);
    }
    const engine::AudioSource& soundSource() const {
        return *object("PickupSounds")->getComponent<engine::AudioSource>();
    }
    std::string soundPlaying() const {
        const engine::AudioSource& src = soundSource();
        return src.isPlaying() && src.clip ? src.clip->name : "nothing";
    }
};

struct PickupCase {
    std::string propTag;
    float health;     // after the contact, from 100
    float fuelGained; // seconds
    std::string sound;
    bool removed;
};

void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << "prop tagged " << c.propTag;
}

class Pickup : public Props, public ::testing::WithParamInterface<PickupCase> {};

// The prop's own tag holds the kind as a substring; the three kinds are tested in turn on the
// same contact, so a tag that holds two of them does both.
TEST_P(Pickup, ItsTagSaysWhatItDoesToTheRun) {
    const PickupCase& c = GetParam();
    playWithBus([&](Scene& s) { addPickup(s, "prop", c.propTag, kPropAt); });
    const float fuelBefore = manager().BusFuelAmount;
    driveInto();
    EXPECT_FLOAT_EQ(manager().carHealth, c.health);
    EXPECT_NEAR(manager().BusFuelAmount - fuelBefore, c.fuelGained, 0.1f);
    EXPECT_EQ(soundPlaying(), c.sound);
    EXPECT_EQ(!exists("prop"), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pickup,
                         ::testing::Values(PickupCase{"healthpack", 110, 0, "pickup", true},
                                           PickupCase{"fuelpack", 100, 20, "pickup", true},
                                           PickupCase{"oilbarrel", 80, 0, "explosion", true},
                                           PickupCase{"bigfuelpack2", 100, 20, "pickup", true},
                                           PickupCase{"healthpack_oilbarrel", 90, 0, "explosion",
                                                      true},
                                           PickupCase{"Fuelpack", 100, 0, "nothing", false}));

class PickupTouchedBy : public Props, public ::testing::WithParamInterface<std::string> {};

TEST_P(PickupTouchedBy, TakesAnyColliderWhoseTagHoldsCarbody) {
    playWithBus([](Scene& s) { addPickup(s, "prop", "fuelpack", kPropAt); },
                {.bodyTag = GetParam()});
    driveInto();
    EXPECT_EQ(!exists("prop"), GetParam().find("carbody") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tags, PickupTouchedBy,
                         ::testing::Values("carbody", "frontcarbody2", "Carbody", "car body"));

// The pack goes only at the end of the frame: the body and the roof entering in one physics
// step both fill up.
TEST_F(Props, TwoBodyCollidersEnteringAFuelPackTogetherTakeItTwice) {
    playWithBus([](Scene& s) { addPickup(s, "prop", "fuelpack", kPropAt); }, {.roof = true});
    const float fuelBefore = manager().BusFuelAmount;
    driveInto();
    EXPECT_NEAR(manager().BusFuelAmount - fuelBefore, 40, 0.1f);
}

struct BarrelCase {
    float healthBefore;
    float healthAfter;
    bool endsTheRun;
};

void PrintTo(const BarrelCase& c, std::ostream* os) {
    *os << "health " << c.healthBefore;
}

class OilBarrel : public Props, public ::testing::WithParamInterface<BarrelCase> {};

TEST_P(OilBarrel, EndsTheRunTwoSecondsLaterWhenItTakesTheLastHealth) {
    playWithBus([](Scene& s) { addPickup(s, "oilbarrel_1", "oilbarrel", kPropAt); });
    manager().carHealth = GetParam().healthBefore;
    driveInto();
    EXPECT_FLOAT_EQ(manager().carHealth, GetParam().healthAfter);
    seconds(1.9);
    EXPECT_FALSE(active("gameoverPanel"));
    seconds(0.2);
    EXPECT_EQ(active("gameoverPanel"), GetParam().endsTheRun);
    EXPECT_EQ(timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Health, OilBarrel,
                         ::testing::Values(BarrelCase{20, 0, true}, BarrelCase{30, 10, false}));

class FallZone : public Props {
protected:
    void playOverFallZone(std::string chassisTag = "PlyerBus") {
        playWithBus(
            [](Scene& s) {
                Object& zone = s.createObject("BusFalldown_1");
                zone.transform().setPosition({0, -30, 0});
                addBox(zone, {400, 10, 400}, true);
                zone.addComponent<game::BusFalldown>();
            },
            {.chassisTag = std::move(chassisTag)});
    }
};

TEST_F(FallZone, FallingEndsTheRunWhateverTheHealthAndSlowsTheGame) {
    playOverFallZone();
    manager().carHealth = 250;
    driveInto({0, -30, 0});
    EXPECT_TRUE(e.log().contains("Bus Move Down1"));
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
    EXPECT_EQ(text("carhealthText"), "0%");

    // A health pack then heals, but the game over already on its way still comes.
    manager().Adhealth(10);
    frames(1);
    EXPECT_EQ(text("carhealthText"), "10%");
    seconds(2.0 / 0.9 + 0.1);
    EXPECT_TRUE(active("gameoverPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);

    // The fuel, too, drains at 0.9 of the real time.
    const float fuel = manager().BusFuelAmount;
    seconds(10);
    EXPECT_NEAR(fuel - manager().BusFuelAmount, 9, 0.05f);
}

TEST_F(FallZone, OnlyTheObjectTaggedPlyerBusFalls) {
    playOverFallZone("PlyerBus2");
    driveInto({0, -30, 0});
    EXPECT_FALSE(e.log().contains("Bus Move Down"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FLOAT_EQ(manager().carHealth, 100);
}

class Explosive : public Props {
protected:
    // A solid explosive on the road ahead and its blast's template, kept inactive.
    void playWithExplosive() {
        playWithBus([](Scene& s) {
            Object& blast = s.createObject("explosion");
            blast.setActive(false);
            blast.transform().setEulerAngles({0, 90, 0});
            Object& bomb = s.createObject("ExplosiveScript_1");
            bomb.transform().setPosition({0, 1, 20});
            addBox(bomb, {1, 1, 1});
            bomb.addComponent<game::ExplosiveScript>().Explosiveobj = &blast;
        });
    }
    // Runs the bus into the explosive from 10 m before it and stops it.
    void ram() {
        placeBus({0, 0, 8});
        cruise({0, 0, 10});
        seconds(1);
        cruise({0, 0, 0});
        placeBus({0, 0, 0});
        frames(2);
    }
    std::vector<Object*> blasts() const {
        std::vector<Object*> out;
        for (Object* o : e.allObjects())
            if (o->name() == "explosion" && o->activeSelf()) out.push_back(o);
        return out;
    }
};

TEST_F(Explosive, EachHitOfTheBusExplodesItAgainAndTakesAHundredHealth) {
    playWithExplosive();
    ram();
    EXPECT_FLOAT_EQ(manager().carHealth, 0);
    ASSERT_EQ(blasts().size(), 1u);
    EXPECT_EQ(blasts()[0]->transform().position(), Vec3(0, 1, 20));
    EXPECT_EQ(blasts()[0]->transform().rotation(), engine::math::identity());
    seconds(2);
    EXPECT_TRUE(active("gameoverPanel"));

    ASSERT_TRUE(exists("ExplosiveScript_1"));
    ram();
    EXPECT_EQ(blasts().size(), 2u);
    EXPECT_EQ(text("carhealthText"), "0%");
}

class Coin : public Props {
protected:
    void playWithCoin() {
        playWithBus([](Scene& s) {
            Object& counter = s.createObject("coinCounter");
            counter.addComponent<game::CoinController>();
            Object& coin = s.createObject("coin_1");
            coin.transform().setPosition(kPropAt);
            addBox(coin, {2, 4, 2}, true).center = Vec3(0, 2, 0);
            coin.addComponent<game::CoinHandler>().PlayerBus = &counter;
        });
    }
    int coins() const { return object("coinCounter")->getComponent<game::CoinController>()->Coins; }
};

TEST_F(Coin, TheBusCollectsItThroughTheMessageToTheCounter) {
    playWithCoin();
    driveInto();
    EXPECT_EQ(coins(), 1);
    EXPECT_FALSE(exists("coin_1"));
    EXPECT_EQ(logCount("Bus is in Contact with Coins"), 1);
}

TEST_F(Coin, AVehicleOfAnyOtherNameLeavesIt) {
    playWithCoin();
    object("Bus 2")->setName("Bus 3");
    driveInto();
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(exists("coin_1"));
}

} // namespace

} // namespace props_test
