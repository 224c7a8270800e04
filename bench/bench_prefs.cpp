// The key/value store's cost per call: a set as the game makes it (one commit, its log flushed
// on the store's own thread), a set waited for until it is on the disk, a get and a checked
// open, on a real file in a fresh folder under $TMPDIR (or /tmp). Figures only; nothing here is
// a test.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Prefs.h"

namespace {

struct BenchDir {
    BenchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern + "/";
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Sets of one integer, each waited for until it is on the disk or (as the game sets) not.
void setIntegers(benchmark::State& state, bool waitForTheDisk) {
    BenchDir dir;
    engine::Prefs store(dir.path + engine::Prefs::kDefaultFileName);
    if (!store.isUsable()) {
        state.SkipWithError("store did not open");
        return;
    }
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.setInt("counter", ++v));
        if (waitForTheDisk) benchmark::DoNotOptimize(store.flush());
    }
}

void BM_SetIntegerDurable(benchmark::State& state) { setIntegers(state, true); }
BENCHMARK(BM_SetIntegerDurable)->Unit(benchmark::kMicrosecond);

void BM_SetInteger(benchmark::State& state) { setIntegers(state, false); }
BENCHMARK(BM_SetInteger)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
    BenchDir dir;
    engine::Prefs store(dir.path + engine::Prefs::kDefaultFileName);
    const std::string value(200, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(store.setString("text", value));
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_GetInteger(benchmark::State& state) {
    BenchDir dir;
    engine::Prefs store(dir.path + engine::Prefs::kDefaultFileName);
    for (int i = 0; i < 50; ++i) store.setInt("key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key25", -1));
}
BENCHMARK(BM_GetInteger)->Unit(benchmark::kMicrosecond);

void BM_OpenWithCheck(benchmark::State& state) {
    BenchDir dir;
    std::string path = dir.path + engine::Prefs::kDefaultFileName;
    {
        engine::Prefs store(path);
        for (int i = 0; i < 50; ++i) store.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        engine::Prefs store(path);
        benchmark::DoNotOptimize(store.isUsable());
    }
}
BENCHMARK(BM_OpenWithCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
