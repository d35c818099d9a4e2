// The settings store's costs to the frame: a read of a literal key, which the game's components
// do every frame, next to a plain string map doing the same lookup; and the end-of-frame flush
// of a frame that wrote ten settings.
//
//   build/bench_prefs [--benchmark_filter=...]

#include "../tests/engine/prefs/TestDisk.h"

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 1000;

// A scratch folder for one benchmark's store, removed afterwards.
struct ScratchStore {
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "busline-bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        store = engine::SettingsStore::open(dir / "settings.db", &log);
        for (int i = 0; i < kKeys; ++i)
            store->setInt(keyName(i), i);
        store->setInt("check", 2);
        store->setInt("levelsUnlockedInStageTwo", 7);
        store->flush();
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string keyName(int i) { return "level" + std::to_string(i) + "_stars"; }

    fs::path dir;
    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store;
};

std::unordered_map<std::string, int> plainMap() {
    std::unordered_map<std::string, int> m;
    for (int i = 0; i < kKeys; ++i)
        m.emplace(ScratchStore::keyName(i), i);
    m.emplace("check", 2);
    m.emplace("levelsUnlockedInStageTwo", 7);
    return m;
}

// A short key, as most of the game's are, and a long one that no longer fits in a short
// string's own buffer, so the plain map has to allocate to look it up.
void BM_StoreReadShortKey(benchmark::State& state) {
    ScratchStore s;
    const engine::SettingsStore& store = *s.store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("check", 2));
}
BENCHMARK(BM_StoreReadShortKey);

void BM_PlainMapReadShortKey(benchmark::State& state) {
    auto m = plainMap();
    for (auto _ : state) {
        auto it = m.find("check");
        benchmark::DoNotOptimize(it == m.end() ? 2 : it->second);
    }
}
BENCHMARK(BM_PlainMapReadShortKey);

void BM_StoreReadLongKey(benchmark::State& state) {
    ScratchStore s;
    const engine::SettingsStore& store = *s.store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("levelsUnlockedInStageTwo", 0));
}
BENCHMARK(BM_StoreReadLongKey);

void BM_PlainMapReadLongKey(benchmark::State& state) {
    auto m = plainMap();
    for (auto _ : state) {
        auto it = m.find("levelsUnlockedInStageTwo");
        benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_PlainMapReadLongKey);

// What the main thread's end-of-frame flush costs, as a distribution: a frame's flush that runs
// long drops that frame, so the tail matters more than the mean. Each frame changes ten settings
// and flushes them; p50_us, p99_us, p99.9_us and max_us are over every flush of the run.
class FlushTimes {
public:
    explicit FlushTimes(size_t frames) { m_times.reserve(frames); }
    void add(std::chrono::steady_clock::duration d) {
        m_times.push_back(std::chrono::duration<double, std::micro>(d).count());
    }
    void report(benchmark::State& state) {
        if (m_times.empty()) return;
        std::sort(m_times.begin(), m_times.end());
        auto at = [&](double q) {
            return m_times[std::min(m_times.size() - 1, static_cast<size_t>(q * m_times.size()))];
        };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p99.9_us"] = at(0.999);
        state.counters["max_us"] = m_times.back();
    }

private:
    std::vector<double> m_times;
};

struct TenWritesAFrame {
    explicit TenWritesAFrame(size_t frames) : times(frames) {
        for (int i = 0; i < 10; ++i)
            keys.push_back(ScratchStore::keyName(i * 97));
    }
    void frame() {
        ++value;
        for (auto& k : keys)
            s.store->setInt(k, value);
        auto start = std::chrono::steady_clock::now();
        s.store->flush();
        times.add(std::chrono::steady_clock::now() - start);
    }
    void finish(benchmark::State& state) {
        times.report(state);
        if (!s.log.lines().empty()) state.SkipWithError(s.log.lines().front().text.c_str());
    }

    ScratchStore s;
    std::vector<std::string> keys;
    int value = kKeys;
    FlushTimes times;
};

// Frames that follow each other with no pause: harder on the store than a game at 60 frames per
// second, since the journal is folded back into the file in the background and here it has no
// time between frames to catch up. It fills to its bound every hundred frames or so, and that
// frame waits for the fold-in (three syncs): the tail here is the price of the bound.
void BM_FlushTenWrites(benchmark::State& state) {
    TenWritesAFrame f(state.max_iterations);
    for (auto _ : state)
        f.frame();
    f.finish(state);
}
BENCHMARK(BM_FlushTenWrites)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20000);

// The same frames at 60 a second, as the game runs them. Only the flush is timed.
void BM_FlushTenWritesPaced(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
    TenWritesAFrame f(state.max_iterations);
    auto next = Clock::now();
    for (auto _ : state) {
        next += kFrame;
        std::this_thread::sleep_until(next);
        auto start = Clock::now();
        f.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    f.finish(state);
}
BENCHMARK(BM_FlushTenWritesPaced)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// The frames that write nothing, which are most of them.
void BM_FlushNothing(benchmark::State& state) {
    ScratchStore s;
    for (auto _ : state)
        s.store->flush();
}
BENCHMARK(BM_FlushNothing);

// A full disk with this many changes waiting: what a frame's flush costs, frames following each
// other at 60 a second of the store's clock. A failed save is tried again once a second, so
// "per_frame_us" is the cost of a frame averaged over the run and "try_us" that of one try.
void BM_FlushWhileDiskFull(benchmark::State& state) {
    prefstest::TestDisk disk;
    ScratchStore s;
    std::chrono::steady_clock::time_point now{};
    auto store = engine::SettingsStore::open(s.dir / "full.db", &s.log, [&] { return now; });
    disk.setFull(true);
    for (int i = 0; i < state.range(0); ++i)
        store->setInt("pending" + std::to_string(i), i);
    store->flush(); // the first failure
    double total = 0, slowest = 0;
    int frame = 0;
    for (auto _ : state) {
        now += std::chrono::steady_clock::duration(std::chrono::seconds(1)) / 60;
        store->setInt("frame", ++frame);
        auto start = std::chrono::steady_clock::now();
        store->flush();
        double took =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        total += took;
        slowest = std::max(slowest, took);
    }
    state.counters["per_frame_us"] = total / frame;
    state.counters["try_us"] = slowest;
    if (disk.refusedWrites() == 0) state.SkipWithError("the disk never refused a write");
    disk.setFull(false);
}
BENCHMARK(BM_FlushWhileDiskFull)
    ->Arg(1000)
    ->Arg(9000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// Opening the store reads every row and first checks the whole file (a damaged file found at
// open loses nothing of the session). Stores of 30 keys (what the game writes), 1,000 and
// 10,000; "CheckOnly" times the two checks alone on the same files, the quick one for comparison.
fs::path storeWithKeys(const fs::path& dir, int keys) {
    auto file = dir / ("keys" + std::to_string(keys) + ".db");
    auto store = engine::SettingsStore::open(file, nullptr);
    for (int i = 0; i < keys; ++i)
        store->setInt(ScratchStore::keyName(i), i);
    store->flush();
    return file;
}

void BM_OpenStore(benchmark::State& state) {
    ScratchStore s;
    const fs::path file = storeWithKeys(s.dir, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SettingsStore::open(file, nullptr));
}
BENCHMARK(BM_OpenStore)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CheckOnly(benchmark::State& state, const char* check) {
    ScratchStore s;
    const fs::path file = storeWithKeys(s.dir, static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        // A fresh cache each time, as at the game's start.
        sqlite3_db_release_memory(db);
        if (sqlite3_exec(db, check, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_CheckOnly, integrity, "PRAGMA integrity_check(1)")
    ->Arg(30)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckOnly, quick, "PRAGMA quick_check")
    ->Arg(30)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
