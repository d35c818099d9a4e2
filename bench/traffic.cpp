// Cost of the road traffic in a town of 4 by 4 blocks, 80 m apart: two-way streets, a light
// on every lane into a junction (north-south and east-west taking turns), turns left, right
// and straight on through each junction, and a bus-sized body standing in one street. Each
// iteration is one physics step's worth of traffic (0.02 s); "per_car_step" is the time per car
// per step. BM_TrafficStep times the traffic's own work; BM_TrafficPhysicsFrame a whole frame
// of 0.02 s, the kinematic bodies' share of the physics step included, with the traffic's own
// share of it ("traffic_us").

#include "../tests/packages/TrafficTown.h"
#include "PhysicsCounters.h"

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficSpawner.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace engine;

using traffictown::junction;
using traffictown::kLaneOffset;

constexpr int kJunctions = 5; // per side: 4 by 4 blocks

struct Town {
    Engine engine;
    PhysicsSystem* physics = nullptr;
    traffic::TrafficFlow* flow = nullptr;

    explicit Town(int cars) {
        Scene& s = engine.createScene("town");
        Object& ground = s.createObject("ground");
        ground.transform().setPosition({160, -0.5f, 160});
        ground.addComponent<BoxCollider>().size = Vec3(600, 1, 600);
        Object& level = s.createObject("RoadNetwork");
        auto& roads = level.addComponent<traffic::RoadNetwork>();

        traffictown::layTown(roads, s, kJunctions);

        // The player's bus, standing in a street.
        Object& bus = s.createObject("Bus 2");
        bus.setTag("Player");
        bus.transform().setPosition(junction(1, 1) + Vec3(kLaneOffset, 0, 30));
        bus.addComponent<BoxCollider>().size = Vec3(2.6f, 3, 11);
        bus.addComponent<Rigidbody>().mass = 10000;

        auto& spawner = level.addComponent<traffic::TrafficSpawner>();
        spawner.count = cars;
        spawner.minimumGap = 4;
        engine.step(0.02);
        flow = level.getComponent<traffic::TrafficFlow>();
        if (!flow || static_cast<int>(flow->vehicles().size()) != cars)
            throw std::runtime_error("the town holds fewer cars than asked for");
        // A minute of traffic, so the queues at the lights have formed.
        engine.run(60, 0.02);
        physics = engine.system<PhysicsSystem>();
        physics->resetStats();
        physics->setTiming(true);
    }
};

void perCar(benchmark::State& state, int cars) {
    state.counters["cars"] = cars;
    state.counters["per_car_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TrafficStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Town town(cars);
    for (auto _ : state)
        town.flow->step(0.02f);
    perCar(state, cars);
}
BENCHMARK(BM_TrafficStep)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_TrafficPhysicsFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Town town(cars);
    town.flow->resetStats();
    town.flow->setTiming(true);
    for (auto _ : state)
        town.engine.step(0.02);
    perCar(state, cars);
    reportPhysicsSplit(state, town.physics->stats());
    const auto& traffic = town.flow->stats();
    state.counters["traffic_us"] = traffic.seconds / static_cast<double>(traffic.steps) * 1e6;
}
BENCHMARK(BM_TrafficPhysicsFrame)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
