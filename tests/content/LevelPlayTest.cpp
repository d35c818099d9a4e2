// Playing the real level scenes: the coins count on the bus that is driven, a stop completes
// and its passengers board, and leaving the land over its edge ends the run.

#include "LevelSceneFixture.h"

#include <app/Placement.h>
#include <game/bus/CoinController.h>
#include <game/bus/CoinHandler.h>
#include <game/bus/GamemangerScript.h>
#include <packages/vehicle/CarController.h>

#include <optional>

namespace level_play_test {

using namespace contenttest;

namespace {

class LevelPlay : public LevelSceneTest {
protected:
    Object& bus() {
        Object* b = object("Bus 2");
        if (!b || !b->activeInHierarchy()) throw std::logic_error("no bus");
        return *b;
    }
    // Level `level` from the tap to start, once its bus stands on the road.
    void start(int level) {
        engine::Prefs::setInt("currentlevel", level);
        ASSERT_TRUE(e.loadSceneNow(game::levelSceneIndexOf(level)));
        frames(1);
        tapToStart();
        seconds(1.5);
    }
    static vehicle::CarController& car(Object& b) {
        return *b.getComponent<vehicle::CarController>();
    }
};

// The coins are made before the bus; once it is spawned each refers to the bus's counter, and
// driving into one counts it there.
TEST_F(LevelPlay, CoinsCountOnTheSpawnedBus) {
    start(1);
    Object& b = bus();
    const auto coins = objectsNamedLike("coin_");
    ASSERT_FALSE(coins.empty());
    for (Object* coin : coins)
        EXPECT_EQ(coin->getComponent<game::CoinHandler>()->PlayerBus.get(), &b) << coin->name();
    auto* counter = b.getComponent<game::CoinController>();
    ASSERT_NE(counter, nullptr);

    app::placeObject(b, coins.front()->transform().position() - b.transform().forward() * 8.0f);
    e.input().key(engine::Key::Up, true);
    for (int i = 0; i < 5 * gametest::kFramesPerSecond && counter->Coins == 0; ++i)
        frames(1);
    e.input().key(engine::Key::Up, false);
    EXPECT_EQ(counter->Coins, 1);
    EXPECT_EQ(logCount("Bus is in Contact with Coins"), 1);
}

// Standing in the first stop of level 1: three seconds later the stop is done, the control is
// off and its passengers walk over; the first boards within about five seconds and gives the
// control back.
TEST_F(LevelPlay, AStopCompletesAndItsPassengersBoard) {
    start(1);
    Object& b = bus();
    Object* stop = object("p1_1");
    ASSERT_NE(stop, nullptr);
    app::placeObject(b, stop->transform().position());
    e.input().key(engine::Key::Space, true);
    seconds(1);
    e.input().key(engine::Key::Space, false);
    for (int i = 0; i < 4 * gametest::kFramesPerSecond && logCount("Destroy Pickpoint") == 0; ++i)
        frames(1);
    ASSERT_EQ(logCount("Destroy Pickpoint"), 1);
    EXPECT_FALSE(car(b).canControl);
    frames(1);
    EXPECT_EQ(object("p1_1"), nullptr);
    EXPECT_EQ(game::pickpointCounter, 1);

    int boardedAfter = 0;
    for (int i = 1; i <= 8 * gametest::kFramesPerSecond; ++i) {
        frames(1);
        if (car(b).canControl) {
            boardedAfter = i;
            break;
        }
    }
    ASSERT_GT(boardedAfter, 0) << "nobody boarded";
    EXPECT_LT(boardedAfter, 6 * gametest::kFramesPerSecond);
    EXPECT_LT(countNamed("civ_1") + countNamed("civ_2"), 2) << "the one who boarded is gone";
    seconds(3);
    EXPECT_EQ(countNamed("civ_1") + countNamed("civ_2"), 0) << "both have boarded";
    EXPECT_TRUE(car(b).canControl);
}

class EdgeOfTheLand : public LevelPlay, public ::testing::WithParamInterface<int> {};

// Beyond the land the bus falls into the fall zone: the run ends (slowed to 0.9) and the bus
// comes to rest on the floor below, never falling for ever.
TEST_P(EdgeOfTheLand, ABusBeyondItFallsAndTheRunEnds) {
    const int scene = GetParam();
    const int level = scene; // levels 1 to 10 play in scenes 1 to 10
    start(level);
    Object& b = bus();
    const content::places::RoadPlan plan(content::levelLayout(scene));
    // Just past the edge of road 0's land, where no other road's land reaches, a little above.
    const float beyond = plan.layout().roads[0].land + 12;
    std::optional<Vec3> off;
    for (float d = 0; d < plan.line(0).length() && !off; d += 10)
        for (float side : {1.0f, -1.0f}) {
            const Vec3 p = plan.line(0).offsetAt(d, side * beyond);
            bool clear = true;
            for (int r = 0; r < plan.roadCount(); ++r) {
                float away = 0;
                plan.line(r).nearestDistance(p, &away);
                clear = clear && away > plan.layout().roads[static_cast<size_t>(r)].land + 8;
            }
            if (clear && !off) off = p + Vec3(0, 1, 0);
        }
    ASSERT_TRUE(off) << "no edge to drive off";
    app::placeObject(b, *off);
    for (int i = 0; i < 6 * gametest::kFramesPerSecond && logCount("Bus Move Down") == 0; ++i)
        frames(1);
    EXPECT_EQ(logCount("Bus Move Down"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.9f);
    seconds(8);
    EXPECT_LE(manager().carHealth, 0);
    EXPECT_GT(b.transform().position().y, plan.lowest() - 80) << "it came to rest";
    EXPECT_TRUE(active("gameoverPanel"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, EdgeOfTheLand, ::testing::ValuesIn(sceneNumbers()),
                         [](const auto& info) { return "scene" + std::to_string(info.param); });

} // namespace

} // namespace level_play_test
