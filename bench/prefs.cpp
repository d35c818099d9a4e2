// The settings store's costs to the frame: a read of a literal key, which the game's components
// do every frame, next to a plain string map doing the same lookup; and the end-of-frame flush
// of a frame that wrote ten settings.

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <benchmark/benchmark.h>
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

// One frame's end: ten settings changed, then the flush that makes them durable. Frames here
// follow each other with no pause, which is harder on the store than a game at 60 frames per
// second: the journal is folded back into the file in the background, and here it has no time
// between frames to catch up. "slowest" is the worst single flush of the run.
void BM_FlushTenWrites(benchmark::State& state) {
    ScratchStore s;
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back(ScratchStore::keyName(i * 97));
    int value = kKeys;
    double slowest = 0;
    for (auto _ : state) {
        ++value;
        for (auto& k : keys)
            s.store->setInt(k, value);
        auto start = std::chrono::steady_clock::now();
        s.store->flush();
        slowest = std::max(
            slowest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest"] = slowest;
    if (!s.log.lines().empty()) state.SkipWithError(s.log.lines().front().text.c_str());
}
BENCHMARK(BM_FlushTenWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frames with the game's pause between them (4 ms here, a quarter of a frame at 60 per
// second): the background fold-in keeps up, and no flush has to do it itself. Only the flush
// is timed.
void BM_FlushTenWritesPaced(benchmark::State& state) {
    ScratchStore s;
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back(ScratchStore::keyName(i * 97));
    int value = kKeys;
    double slowest = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        ++value;
        for (auto& k : keys)
            s.store->setInt(k, value);
        auto start = std::chrono::steady_clock::now();
        s.store->flush();
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
    }
    state.counters["slowest"] = slowest;
    if (!s.log.lines().empty()) state.SkipWithError(s.log.lines().front().text.c_str());
}
BENCHMARK(BM_FlushTenWritesPaced)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// The frames that write nothing, which are most of them.
void BM_FlushNothing(benchmark::State& state) {
    ScratchStore s;
    for (auto _ : state)
        s.store->flush();
}
BENCHMARK(BM_FlushNothing);

} // namespace

BENCHMARK_MAIN();
