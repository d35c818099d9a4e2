// The scenery switch of the level scenes: mountains, terrain and water by the stored scenery
// variant, set when the scene is created and kept until the next load.

#include "GameFixture.h"

#include <game/stage/EnvironmentControl.h>

#include <optional>

namespace scenery_test {

using namespace gametest;
using engine::Prefs;

namespace {

// Registration and loading both go through this index, so the two calls have to use the same
// value.
constexpr int kFixtureIndex = 90;

struct Shown {
    bool mountains, terrain, water;
    bool operator==(const Shown&) const = default;
};

class Scenery : public GameTest {
protected:
    // A scene with the three pieces of scenery, authored shown or hidden, and the switch.
    void registerScene(Shown authored) {
        // The builder runs when the scene loads, after this function has returned, so the flags
        // are captured by value. A second load runs it again and starts from the authored flags.
        e.registerScene(kFixtureIndex, "scenery", [authored](engine::Scene& s) {
            engine::Object& m = s.createObject("mountains");
            engine::Object& t = s.createObject("terrainObject");
            engine::Object& w = s.createObject("waterObject");
            m.setActive(authored.mountains);
            t.setActive(authored.terrain);
            w.setActive(authored.water);
            auto& c = s.createObject("EnvironmentControl").addComponent<game::EnvironmentControl>();
            c.terrainObject = &t;
            c.waterObject = &w;
            c.mountains = &m;
        });
    }
    Shown shown() const {
        return {active("mountains"), active("terrainObject"), active("waterObject")};
    }
};

struct VariantCase {
    // Kept apart from 0 so that the case with the key unwritten is tested too; both expect
    // everything shown.
    std::optional<int> stored; // none: never stored
    Shown authored, expected;
};

class Variants : public Scenery, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(Variants, ShowTheSceneryOfTheStoredVariant) {
    const auto& [stored, authored, expected] = GetParam();
    // Has to come before the load, since a value stored later is not picked up by the running
    // scene.
    if (stored) Prefs::setInt("StartLevels", *stored);
    registerScene(authored);
    ASSERT_TRUE(e.loadSceneNow(kFixtureIndex));
    EXPECT_EQ(shown(), expected); // before any frame
}

constexpr Shown kAll{true, true, true};
constexpr Shown kNone{false, false, false};

// Variants 1 and 2 start from all shown and from all hidden, which proves that each piece is
// switched both ways: from kNone, variant 1 must turn mountains and terrain on; from kAll, it must
// turn water off. Values 3 and -1 leave the scene as authored, and their mixed flags match no
// other variant's result.
INSTANTIATE_TEST_SUITE_P(
    Stage, Variants,
    ::testing::Values(VariantCase{std::nullopt, kNone, kAll}, VariantCase{0, kNone, kAll},
                      VariantCase{1, kAll, {true, true, false}},
                      VariantCase{1, kNone, {true, true, false}},
                      VariantCase{2, kAll, {false, false, true}},
                      VariantCase{2, kNone, {false, false, true}},
                      VariantCase{3, {true, false, true}, {true, false, true}},
                      VariantCase{-1, {false, true, false}, {false, true, false}}));

TEST_F(Scenery, AVariantStoredLaterWaitsForTheNextLoad) {
    Prefs::setInt("StartLevels", 1);
    registerScene(kAll);
    ASSERT_TRUE(e.loadSceneNow(kFixtureIndex));
    Prefs::setInt("StartLevels", 2);
    frames(10);
    EXPECT_EQ(shown(), (Shown{true, true, false}));
    ASSERT_TRUE(e.loadSceneNow(kFixtureIndex));
    // The reload began from kAll again, so the hidden mountains and terrain come from variant 2.
    EXPECT_EQ(shown(), (Shown{false, false, true}));
}

} // namespace

} // namespace scenery_test
