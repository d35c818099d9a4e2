// What the engine core costs per frame and per lookup, next to the floor of doing the same work
// by hand.
//
//   build/bench_engine_core [--benchmark_filter=...]
//
// FrameUpdate and PlainLoopFloor report "per_component": the time of one frame (or one pass of
// the plain loop) divided by the number of components updated.

#include <engine/core/Core.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Objects of ten components each: 1,000, 10,000 and 100,000 components.
constexpr int kComponentsPerObject = 10;
constexpr double kFrame = 1.0 / 60.0;

class Counter : public engine::Behaviour {
public:
    void update() override { ++count; }
    int count = 0;
};

void perComponent(benchmark::State& state, int components) {
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(components),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One whole frame of the engine, everything else idle: the overhead per updated component.
void FrameUpdate(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    engine::Engine e{{.standardSystems = false}};
    e.createScene();
    std::vector<Counter*> counters;
    for (int i = 0; i < components / kComponentsPerObject; ++i) {
        engine::Object& o = e.createObject("o" + std::to_string(i));
        for (int j = 0; j < kComponentsPerObject; ++j)
            counters.push_back(&o.addComponent<Counter>());
    }
    e.step(kFrame); // the starts
    for (auto _ : state)
        e.step(kFrame);
    perComponent(state, components);
    if (counters.front()->count != counters.back()->count)
        state.SkipWithError("components missed updates");
}
BENCHMARK(FrameUpdate)->ArgName("components")->Arg(1000)->Arg(10000)->Arg(100000);

// The floor: the same update called through a base pointer over a contiguous array.
void PlainLoopFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Counter> storage(static_cast<size_t>(count));
    std::vector<engine::Component*> components;
    for (auto& c : storage)
        components.push_back(&c);
    benchmark::DoNotOptimize(components.data());
    for (auto _ : state) {
        for (engine::Component* c : components)
            c->update();
        benchmark::ClobberMemory();
    }
    perComponent(state, count);
}
BENCHMARK(PlainLoopFloor)->ArgName("components")->Arg(1000)->Arg(10000)->Arg(100000);

// A per-frame lookup by tag among 10,000 objects of 100 tags.
void FindWithTag(benchmark::State& state) {
    engine::Engine e{{.standardSystems = false}};
    e.createScene();
    for (int i = 0; i < 10000; ++i)
        e.createObject("o" + std::to_string(i)).setTag("tag" + std::to_string(i % 100));
    e.createObject("Bus 2").setTag("Player");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::findWithTag("Player"));
}
BENCHMARK(FindWithTag);

// As FindWithTag, for a tag whose first holders are inactive (route markers hidden at start).
void FindWithTagPastInactive(benchmark::State& state) {
    engine::Engine e{{.standardSystems = false}};
    e.createScene();
    for (int i = 0; i < 10000; ++i) {
        engine::Object& o = e.createObject("o" + std::to_string(i));
        o.setTag("tag" + std::to_string(i % 100));
        if (i < 5000) o.setActive(false);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::findWithTag("tag7"));
}
BENCHMARK(FindWithTagPastInactive);

class Holder : public engine::Behaviour {
public:
    void reflect(engine::FieldVisitor& v) override {
        v("amount", amount);
        v("target", target);
    }
    int amount = 3;
    engine::Ref<engine::Object> target;
};

// Build list: 0 an empty scene, 1 a scene of 1,000 objects with two components each.
void registerScenes(engine::Engine& e) {
    e.registerScene(0, "empty", [](engine::Scene&) {});
    e.registerScene(1, "big", [](engine::Scene& s) {
        engine::Object* previous = nullptr;
        for (int i = 0; i < 1000; ++i) {
            engine::Object& o = s.createObject("coin_" + std::to_string(i + 1));
            o.setTag(i % 2 ? "coin" : "PD");
            o.transform().setPosition({static_cast<float>(i), 0, 0});
            o.addComponent<Counter>();
            o.addComponent<Holder>().target = previous;
            previous = &o;
        }
    });
}

void LoadScene(benchmark::State& state) {
    engine::Engine e{{.standardSystems = false}};
    registerScenes(e);
    for (auto _ : state) {
        state.PauseTiming();
        e.loadSceneNow(0);
        state.ResumeTiming();
        e.loadSceneNow(1);
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(LoadScene)->Unit(benchmark::kMicrosecond);

void UnloadScene(benchmark::State& state) {
    engine::Engine e{{.standardSystems = false}};
    registerScenes(e);
    for (auto _ : state) {
        state.PauseTiming();
        e.loadSceneNow(1);
        e.step(kFrame); // a scene that has run, as scenes are when they go
        state.ResumeTiming();
        e.loadSceneNow(0);
    }
    state.counters["objects"] = 1000;
}
BENCHMARK(UnloadScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
