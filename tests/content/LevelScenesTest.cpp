// What every level scene holds for the game to find, and the stops of each level it serves.

#include "LevelSceneFixture.h"

#include <game/bus/BusFalldown.h>
#include <game/bus/CivilionDes.h>
#include <game/bus/CoinHandler.h>
#include <game/bus/ExplosiveScript.h>
#include <game/bus/MOveCivi.h>
#include <game/bus/PickPoint.h>
#include <game/bus/PickupSounds.h>
#include <game/data/LevelTargets.h>
#include <packages/traffic/RoadNetwork.h>

namespace level_scenes_test {

using namespace contenttest;

namespace {

class EveryLevelScene : public LevelSceneTest, public ::testing::WithParamInterface<int> {};

// The objects the game's components look up by name, tag or type, each in its place.
TEST_P(EveryLevelScene, HoldsWhatTheGameLooksFor) {
    loadScene(GetParam());
    for (const char* name : {"pickpointAudio", "PickupSounds", "RoadNetwork", "BusFalldown_1",
                             "mountains", "terrainObject", "waterObject", "VehicleSpawner"})
        EXPECT_TRUE(active(name)) << name;
    EXPECT_NE(object("BusFalldown_1")->getComponent<game::BusFalldown>(), nullptr);

    const auto* roads = object("RoadNetwork")->getComponent<traffic::RoadNetwork>();
    ASSERT_NE(roads, nullptr);
    const int layoutRoads = static_cast<int>(content::levelLayout(GetParam()).roads.size());
    EXPECT_GE(static_cast<int>(roads->lanes.size()), 2 * layoutRoads);
    // Traffic that drives into a lane can always drive on out of it.
    std::vector<bool> entered(roads->lanes.size());
    for (const traffic::Lane& lane : roads->lanes)
        for (int n : lane.next)
            entered[static_cast<size_t>(n)] = true;
    for (size_t i = 0; i < roads->lanes.size(); ++i)
        if (entered[i]) {
            EXPECT_FALSE(roads->lanes[i].next.empty()) << "lane " << i << " leads nowhere";
        }

    // The landscape is looks only: one scenery variant hides it, and nothing may go with it.
    for (const char* name : {"mountains", "terrainObject", "waterObject"})
        EXPECT_TRUE(object(name)->getComponentsInChildren<engine::Collider>(true).empty()) << name;

    for (Object* coin : objectsNamedLike("coin_"))
        EXPECT_NE(coin->getComponent<game::CoinHandler>(), nullptr) << coin->name();
    for (Object* crate : objectsNamedLike("ExplosiveScript_")) {
        auto* script = crate->getComponent<game::ExplosiveScript>();
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->Explosiveobj) << crate->name() << " explodes into nothing";
        EXPECT_FALSE(script->Explosiveobj->activeSelf()) << "the template stays out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryLevelScene, ::testing::ValuesIn(sceneNumbers()),
                         [](const auto& info) { return "scene" + std::to_string(info.param); });

class EveryLevel : public LevelSceneTest, public ::testing::WithParamInterface<int> {};

// Each level's scene holds as many stops tagged for it as the level needs, each with two
// passengers waiting close enough to board a bus standing in the zone within about 5 s at
// their pace of 0.3 m/s.
TEST_P(EveryLevel, ItsSceneHoldsItsStopsWithTwoPassengersEach) {
    const int level = GetParam();
    ASSERT_TRUE(e.loadSceneNow(game::levelSceneIndexOf(level)));
    frames(1);
    const auto stopsOfLevel = objectsTagged(game::tags::pickPointTag(level));
    EXPECT_EQ(static_cast<int>(stopsOfLevel.size()), game::levelTargets(level)->pickUps);
    for (Object* stop : stopsOfLevel) {
        SCOPED_TRACE(stop->name());
        auto* pick = stop->getComponent<game::PickPoint>();
        ASSERT_NE(pick, nullptr);
        ASSERT_GE(pick->civ.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            Object* civ = pick->civ[i].get();
            ASSERT_NE(civ, nullptr);
            EXPECT_NE(civ->getComponent<game::MOveCivi>(), nullptr);
            EXPECT_NE(civ->getComponent<game::CivilionDes>(), nullptr);
            auto* trigger = civ->getComponent<engine::SphereCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger);
            // The side of a bus standing on the zone's centre line, 1.3 m out.
            const Vec3 toCiv = civ->transform().position() - stop->transform().position();
            const float across = std::abs(glm::dot(toCiv, stop->transform().right()));
            const float gap = across - trigger->radius - 1.3f;
            EXPECT_GT(gap, 0.2f) << "a bus in the zone would touch the waiting passenger";
            EXPECT_LT(gap / 0.3f, 5.0f) << "the walk to the bus takes too long";
            EXPECT_LT(glm::length(toCiv), 20) << "too far to start walking";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 21),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

} // namespace

} // namespace level_scenes_test
