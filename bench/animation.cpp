// Cost of the animation component per frame: a crowd of passengers from the content, each with
// its six parts, half of them walking and half standing, and the same crowd cross-fading (every
// passenger blending two clips). Each iteration is one frame of 1/60 s on a bare engine, so the
// figure is the animation's share of a level's frame; divide by the crowd for one passenger.

#include <content/assets/Passenger.h>
#include <engine/anim/Animation.h>
#include <engine/core/Core.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

struct Crowd {
    Engine engine{{.standardSystems = false}};
    std::vector<Animation*> people;

    explicit Crowd(int count) {
        Scene& s = engine.createScene("crowd");
        for (int i = 0; i < count; ++i) {
            Object& civ = s.createObject("civ");
            civ.transform().setPosition(
                {static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
            content::assets::buildPassengerBody(s, civ, content::assets::passengerLook(i));
            Animation& a = content::assets::addPassengerAnimation(civ);
            if (i % 2 == 1) a.setDefaultClip("walk");
            people.push_back(&a);
        }
        engine.run(1.0);
    }
};

void BM_PassengersPlaying(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.engine.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PassengersPlaying)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_PassengersCrossFading(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // A fade that never ends within the measuring: every frame blends both clips.
    for (Animation* a : crowd.people)
        a->crossFade(a->isPlaying("walk") ? "idle" : "walk", 1e6f);
    for (auto _ : state)
        crowd.engine.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PassengersCrossFading)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Crowd crowd(0);
    for (auto _ : state)
        crowd.engine.step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
