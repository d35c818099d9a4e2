// The game playing itself headless, as `busline --headless --autoplay` does, at 60 frames per
// second of game time:
//
// - BM_LevelRun/N: one whole run of level N (1 to 10; level 7 has five stops, traffic and
//   props), from the level selection to the level-complete panel, as the game runs it (no
//   timers of its own on). Counters: wall milliseconds per game second and how many times
//   faster than real time, over all runs and for the first alone, which builds the level's
//   scenery that the later runs find kept.
// - BM_LevelRunSplit/N: the same run with the physics step's timers and the engine's frame
//   profile on (they read the clock around every part of a step and every component call, so
//   its wall time is not the one to quote), for where the time goes: the physics step, the
//   traffic's components, the other components, scene loads and removals, and the rest (the
//   driver, the engine's own work).
// - BM_TwentyLevels: the whole autoplay from an empty store: wall seconds and the process's
//   peak resident memory.
// - BM_ThreePasses: the soak, `--autoplay --repeat 3`: the twenty levels three times in one
//   process, each pass from level 1 on a fresh store. Per pass: wall milliseconds per frame, the
//   peak resident memory of that pass, the resident memory and the heap in use at its end; and
//   how much the third pass's peak is above the first's (peak_growth, a fraction). The heap
//   grows by the lines the engine log keeps (about 250 a pass, a hundred bytes each, up to its
//   bound of Log::kKeptLines), which log_lines_kept shows; the rest of it stays level.

#include <app/GameSession.h>
#include <app/autopilot/Autoplay.h>
#include <app/autopilot/RepeatedAutoplay.h>
#include <engine/core/Core.h>
#include <engine/physics/PhysicsSystem.h>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

app::Options headless() {
    app::Options o;
    o.headless = true;
    o.memorySettings = true;
    o.quiet = true;
    o.autoplay = true;
    return o;
}

// Level N open and chosen by the autopilot as the highest one.
app::Options levelOptions(int level) {
    app::Options o = headless();
    o.sets = {{"clearedlevel", level}};
    return o;
}

void start(app::GameSession& session) {
    std::string error;
    if (!session.start(error)) throw std::runtime_error(error);
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_LevelRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double wall = 0, game = 0, firstWall = 0, firstGame = 0;
    int complete = 0, runs = 0;
    for (auto _ : state) {
        app::GameSession session(levelOptions(level));
        start(session);
        app::autopilot::AutoplayLimits limits;
        limits.levels = 1;
        limits.retries = 0;
        std::vector<app::autopilot::LevelResult> results;
        std::ostringstream out, err;
        const auto t0 = std::chrono::steady_clock::now();
        app::autopilot::runAutoplay(session, limits, out, err, &results);
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        wall += dt.count();
        for (const auto& r : results) {
            game += r.gameSeconds;
            complete += r.complete ? 1 : 0;
            if (runs == 0) firstGame += r.gameSeconds;
        }
        if (runs == 0) firstWall = dt.count();
        ++runs;
    }
    state.counters["wall_ms_per_game_s"] = game > 0 ? wall / game * 1e3 : 0;
    state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
    // The first run builds the level's scenery; the runs after it find it kept, as a retry does.
    state.counters["first_run_times_real_time"] = firstWall > 0 ? firstGame / firstWall : 0;
    state.counters["game_s_per_run"] = game / runs;
    state.counters["complete"] = static_cast<double>(complete) / runs;
}
BENCHMARK(BM_LevelRun)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelRunSplit(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double wall = 0, physics = 0, traffic = 0, components = 0, loads = 0;
    for (auto _ : state) {
        app::GameSession session(levelOptions(level));
        start(session);
        engine::Engine& engine = session.engine();
        auto* ph = engine.system<engine::PhysicsSystem>();
        ph->resetStats();
        ph->setTiming(true);
        engine.profile().reset();
        engine.profile().setOn(true);
        app::autopilot::AutoplayLimits limits;
        limits.levels = 1;
        limits.retries = 0;
        std::ostringstream out, err;
        const auto t0 = std::chrono::steady_clock::now();
        app::autopilot::runAutoplay(session, limits, out, err, nullptr);
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        wall += dt.count();
        const auto& st = ph->stats();
        physics += st.bulletSeconds + st.wheelSeconds + st.otherSeconds + st.reportSeconds;
        for (const auto& e : engine.profile().components())
            (e.name.starts_with("Traffic") ? traffic : components) += e.seconds;
        for (const auto& e : engine.profile().phases())
            if (e.name == "removals and loads") loads += e.seconds;
    }
    auto share = [&](double seconds) { return wall > 0 ? seconds / wall : 0; };
    state.counters["physics_share"] = share(physics);
    state.counters["traffic_share"] = share(traffic);
    state.counters["components_share"] = share(components);
    state.counters["loads_share"] = share(loads);
    state.counters["rest_share"] = share(wall - physics - traffic - components - loads);
}
BENCHMARK(BM_LevelRunSplit)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwentyLevels(benchmark::State& state) {
    int code = -1;
    size_t levels = 0;
    for (auto _ : state) {
        app::GameSession session(headless());
        std::string error;
        if (!session.start(error)) throw std::runtime_error(error);
        std::vector<app::autopilot::LevelResult> results;
        std::ostringstream out, err;
        code = app::autopilot::runAutoplay(session, {}, out, err, &results);
        levels = results.size();
    }
    state.counters["exit_status"] = code;
    state.counters["attempts"] = static_cast<double>(levels);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_TwentyLevels)->Unit(benchmark::kSecond)->Iterations(1);

// A field of /proc/self/status in megabytes ("VmHWM", the peak resident memory; "VmRSS").
double statusMegabytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// Starts the peak resident memory over from what is resident now; false where the system
// does not let it (the peaks then add up from the start of the process).
bool restartPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return out.good();
}

void BM_ThreePasses(benchmark::State& state) {
    constexpr int kPasses = 3;
    std::vector<app::autopilot::PassResult> passes;
    std::vector<double> peak, resident, heap;
    bool ownPeaks = true;
    int code = -1;
    size_t logLines = 0;
    for (auto _ : state) {
        passes.clear();
        peak.clear();
        resident.clear();
        heap.clear();
        app::Options o = headless();
        o.repeat = kPasses;
        app::GameSession session(o);
        start(session);
        std::ostringstream out, err;
        ownPeaks = restartPeak();
        code = app::autopilot::runAutoplayPasses(
            session, {}, kPasses, out, err, [&](const app::autopilot::PassResult& r) {
                passes.push_back(r);
                peak.push_back(statusMegabytes("VmHWM"));
                resident.push_back(statusMegabytes("VmRSS"));
                heap.push_back(static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0));
                ownPeaks = restartPeak() && ownPeaks;
            });
        logLines = session.engine().log().lines().size();
    }
    state.counters["exit_status"] = code;
    state.counters["own_peaks"] = ownPeaks ? 1 : 0;
    state.counters["log_lines_kept"] = static_cast<double>(logLines);
    for (size_t i = 0; i < passes.size(); ++i) {
        const std::string p = "pass" + std::to_string(i + 1) + "_";
        const auto& r = passes[i];
        state.counters[p + "frame_ms"] = r.frames > 0 ? r.wallSeconds / r.frames * 1e3 : 0;
        state.counters[p + "peak_MB"] = peak[i];
        state.counters[p + "resident_MB"] = resident[i];
        state.counters[p + "heap_MB"] = heap[i];
    }
    if (peak.size() == kPasses) state.counters["peak_growth"] = peak[2] / peak[0] - 1;
}
BENCHMARK(BM_ThreePasses)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
