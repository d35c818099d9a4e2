// Cost of one physics step, and of one whole frame, in a real level scene (scene1) while the
// player's bus drives: the bus on its four wheel colliders under the car controller, full
// throttle with the wheel turned, on the level's ground and roads. In the physics benchmark each
// iteration is one frame of 0.02 s, which holds exactly one physics step; the counters give the
// physics step itself and its share spent in Bullet and in our wheel colliders.

#include "PhysicsCounters.h"

#include <content/BuildList.h>
#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/ui/Button.h>
#include <game/bus/GamemangerScript.h>
#include <packages/vehicle/CarController.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace engine;

struct DrivingLevel {
    Engine engine;
    PhysicsSystem* physics = nullptr;
    Object* bus = nullptr;
    Vec3 start{0};
    Quat startRotation = math::identity();

    // Back to the start of the straight, keeping its speed, before it runs out of road; the
    // benchmarks do this outside their timing every kReturnSteps steps.
    static constexpr int kReturnSteps = 400;
    int steps = 0;
    void backToStart() {
        bus->transform().setPosition(start);
        bus->transform().setRotation(startRotation);
    }
    // One timed frame of `dt`.
    void step(benchmark::State& state, double dt) {
        engine.step(dt);
        if (++steps % kReturnSteps == 0) {
            state.PauseTiming();
            backToStart();
            state.ResumeTiming();
        }
    }

    DrivingLevel() {
        content::registerBuildList(engine);
        engine.loadSceneNow(2);
        engine.step(0.02);
        Object* tap = engine.find("btn_taptostart");
        if (!tap) throw std::runtime_error("scene1 has no tap-to-start button");
        tap->getComponent<Button>()->click();
        engine.run(1.0, 0.02);
        // Fuel for as long as the measuring takes, so the level never ends in a freeze.
        engine.findObjectOfType<game::GamemangerScript>()->BusFuelAmount = 1e9f;
        bus = engine.find("Bus 2");
        if (!bus) throw std::runtime_error("no bus spawned");
        // Full throttle down the level's first straight, up to speed before measuring.
        start = bus->transform().position();
        startRotation = bus->transform().rotation();
        engine.input().key(Key::Up, true);
        engine.run(5.0, 0.02);
        physics = engine.system<PhysicsSystem>();
        physics->resetStats();
        physics->setTiming(true);
    }
};

void BM_LevelPhysicsStepWithDrivingBus(benchmark::State& state) {
    DrivingLevel level;
    for (auto _ : state)
        level.step(state, 0.02);
    reportPhysicsSplit(state, level.physics->stats());
    // Still driving on the level when the measuring ended.
    state.counters["bus_kmh"] = level.bus->getComponent<vehicle::CarController>()->currentSpeed;
    state.counters["bus_height"] = level.bus->transform().position().y;
}
BENCHMARK(BM_LevelPhysicsStepWithDrivingBus)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole headless frame of level 1 at 60 frames a second while the bus drives, with nothing
// timed inside it: what autoplay, the scenario suites and a soak pay per frame.
void BM_LevelFrameWithDrivingBus(benchmark::State& state) {
    DrivingLevel level;
    level.physics->setTiming(false);
    const double dt = 1.0 / 60.0;
    for (auto _ : state)
        level.step(state, dt);
    state.counters["realtime_factor"] = benchmark::Counter(
        dt * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bus_kmh"] = level.bus->getComponent<vehicle::CarController>()->currentSpeed;
}
BENCHMARK(BM_LevelFrameWithDrivingBus)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
