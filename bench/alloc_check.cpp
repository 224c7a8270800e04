// marrowdale-alloc-check: steady frames of our busiest scenes must not touch the heap. Builds each
// scene, lets it settle (textures uploaded, buffers at their size), then counts operator new calls
// over the next frames of the whole frame: tasks, input, callbacks, actions, the scene visit, the
// GL renderer's recording and submission. Prints one line per scene; exits 1 when any frame
// allocated. Not a test: it needs GL (SDL offscreen driver) and is run by scripts/run-bench.
//   marrowdale-alloc-check [--frames N] [--warmup N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "AllocationCounter.h"
#include "BenchStage.h"
#include "SpriteBenchScene.h"
#include "UiBenchScene.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    int frames = 600, warmup = 60;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc)
            warmup = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--warmup N]\n", argv[0]);
            return 2;
        }
    }
    engine::Log::setStderrEnabled(false);
    bench::BenchStage* stage = bench::BenchStage::shared();
    if (!stage) {
        std::fprintf(stderr, "alloc-check: no GL context (SDL offscreen driver with EGL needed)\n");
        return 2;
    }
    bench::SpriteBenchScene sprites;
    bench::UiBenchScene ui;
    struct Case {
        const char* name;
        std::function<void(engine::Scene*)> build;
    } cases[] = {
        {"sprites150",
         [&](engine::Scene* s) {
             sprites.build(s, {150, 32, true});
         }},
        {"sprites10000",
         [&](engine::Scene* s) {
             sprites.build(s, {10000, 4, false});
         }},
        {"ui150",
         [&](engine::Scene* s) {
             ui.build(s, {150, 8, 6});
         }},
    };
    int failures = 0;
    for (const Case& c : cases) {
        c.build(stage->newScene(bench::BenchStage::Drawing::Gl));
        for (int i = 0; i < warmup; ++i) stage->frame();
        uint64_t before = bench::AllocationCounter::allocations();
        uint64_t bytes = bench::AllocationCounter::bytes();
        for (int i = 0; i < frames; ++i) stage->frame();
        uint64_t n = bench::AllocationCounter::allocations() - before;
        bytes = bench::AllocationCounter::bytes() - bytes;
        std::printf("scene=%s frames=%d allocations=%llu bytes=%llu per_frame=%.3f %s\n", c.name,
                    frames, (unsigned long long)n, (unsigned long long)bytes, double(n) / frames,
                    n == 0 ? "ok" : "FAIL");
        if (n) ++failures;
        stage->finish();
    }
    return failures ? 1 : 0;
}
