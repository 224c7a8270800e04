// What one frame of our busiest scenes costs the engine, at 1x (320 x 426 pixels, offscreen):
//   BM_SpriteScene/N/drawing  the shared bouncing-disc scene of N sprites from one atlas, each
//                             turning by an action, moved by one per-frame callback;
//   BM_UiScene/N/drawing      a game screen: N sprites running eased sequences with call-backs,
//                             8 labels re-laid out every frame, 6 nine-slices (one resized every
//                             frame) and a clipping node with scrolling content.
// drawing: 0 = callbacks and actions only, 1 = also the scene visited into a renderer that only
// collects the quads, 2 = the whole frame through the GL renderer and the driver (llvmpipe).
// Counters per frame: allocs (operator new calls), draws and quads (GL renderer's statistics).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchStage.h"
#include "SpriteBenchScene.h"
#include "UiBenchScene.h"
#include "engine/core/Log.h"

namespace {

using bench::BenchStage;

template <typename Build>
void runScene(benchmark::State& state, Build build) {
    BenchStage* stage = BenchStage::shared();
    if (!stage) {
        state.SkipWithError("no GL context (SDL offscreen driver with EGL needed)");
        return;
    }
    auto drawing = state.range(1) == 0   ? BenchStage::Drawing::None
                   : state.range(1) == 1 ? BenchStage::Drawing::Collect
                                         : BenchStage::Drawing::Gl;
    build(stage->newScene(drawing), int(state.range(0)));
    for (int i = 0; i < 30; ++i) stage->frame();  // textures uploaded, buffers grown
    uint64_t allocs0 = bench::AllocationCounter::allocations();
    for (auto _ : state) stage->frame();
    double frames = double(state.iterations());
    state.counters["allocs"] = double(bench::AllocationCounter::allocations() - allocs0) / frames;
    if (drawing == BenchStage::Drawing::Gl) {
        state.counters["draws"] = stage->glStats().drawCalls;
        state.counters["quads"] = stage->glStats().quads;
    }
    stage->finish();
}

void BM_SpriteScene(benchmark::State& state) {
    bench::SpriteBenchScene scene;
    runScene(state, [&](engine::Scene* s, int n) {
        // 32-point discs for the game-sized scene, 4-point ones when there are thousands.
        scene.build(s, {n, n <= 150 ? 32.0f : 4.0f, true});
    });
}
BENCHMARK(BM_SpriteScene)
    ->ArgsProduct({{150, 2000, 10000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_UiScene(benchmark::State& state) {
    bench::UiBenchScene scene;
    runScene(state, [&](engine::Scene* s, int n) { scene.build(s, {n, 8, 6}); });
    benchmark::DoNotOptimize(scene.rounds());
}
BENCHMARK(BM_UiScene)->ArgsProduct({{150, 1000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
