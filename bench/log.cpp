// What the engine log costs in a long run: writing the car's input line (fifty a second while
// a car stage runs) and the runner's count of a text, asked once a frame by a log condition.
// "kept_lines" is how many lines the log holds after the run, however long it was.
//
//   build/bench_log [--benchmark_filter=...]

#include <engine/core/Log.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void WriteCarInputLine(benchmark::State& state) {
    engine::Log log;
    long long i = 0;
    for (auto _ : state)
        log.info(++i % 3 == 0 ? "acce0" : "acce1");
    state.counters["kept_lines"] = static_cast<double>(log.lines().size());
}
BENCHMARK(WriteCarInputLine);

// A count over an hour of the car's lines plus a few hundred other texts.
void CountAfterAnHour(benchmark::State& state) {
    engine::Log log;
    for (int i = 0; i < 3600 * 50; ++i)
        log.info(i % 2 ? "acce1" : "acce0");
    for (int i = 0; i < 300; ++i)
        log.info("p1_" + std::to_string(i) + "pickpointCounter :" + std::to_string(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(log.count("acce"));
    state.counters["kept_lines"] = static_cast<double>(log.lines().size());
}
BENCHMARK(CountAfterAnHour)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
