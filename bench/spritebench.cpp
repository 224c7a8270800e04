// marrowdale-spritebench: the shared sprite scene (SpriteBenchScene) drawn by our engine, with the
// command line and the one-line report of the reference programs it is compared with, so their
// driver runs it beside them:
//   -n sprites  -z sprite edge in points  -s pixel scale  -b (background)  -f frames  -w warm-up
//   -m mode: "sprites" (the shared scene), or "ui" (our game-screen scene, UiBenchScene, with
//   -n sprites; -z and -b do not apply)  -o last frame to a .bmp or .png  -q (quiet)
// The frame is 320 x 426 points at the pixel scale, drawn offscreen (SDL's offscreen driver) and
// read back one pixel every frame so the driver finishes it. Only the measured frames are
// collected under callgrind (--collect-atstart=no); outside valgrind the markers do nothing.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "SpriteBenchScene.h"
#include "UiBenchScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/GlRenderer.h"
#include "engine/sdl/OffscreenSurface.h"

#ifdef MARROWDALE_NO_CALLGRIND
#define CALLGRIND_TOGGLE_COLLECT
#else
#include <valgrind/callgrind.h>
#endif

namespace {

// The defaults give 10000 sprites of 16 points in a frame of 640 x 852 pixels, 320 x 426 points at
// scale 2. The edge is in points, so -s changes the pixels a sprite covers and not the layout.
struct Args {
    int sprites = 10000, frames = 200, warmup = 20, scale = 2, edge = 16;
    std::string mode = "sprites", dump;
    bool quiet = false, background = false;
};

// Walks the arguments with one index that options with a value move on by one more. False for an
// unknown option, an option whose value is missing, or a figure out of range; the caller then
// prints the usage.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        bool hasValue = i + 1 < argc;
        // Moves the outer loop's index onto the value, so the loop does not read it as an option
        // next.
        auto number = [&](int& out) {
            if (!hasValue) return false;
            out = std::atoi(argv[++i]);
            return true;
        };
        bool ok = true;
        if (k == "-n")
            ok = number(a.sprites);
        else if (k == "-f")
            ok = number(a.frames);
        else if (k == "-w")
            ok = number(a.warmup);
        else if (k == "-s")
            ok = number(a.scale);
        else if (k == "-z")
            ok = number(a.edge);
        else if (k == "-m" && hasValue)
            a.mode = argv[++i];
        else if (k == "-o" && hasValue)
            a.dump = argv[++i];
        else if (k == "-q")
            a.quiet = true;
        else if (k == "-b")
            a.background = true;
        else
            ok = false;
        if (!ok) return false;
    }
    // At least one measured frame is needed: percentile() indexes into the samples and the report
    // divides by the frame count.
    return a.sprites >= 0 && a.frames > 0 && a.warmup >= 0 && a.scale >= 1 && a.scale <= 8 &&
           a.edge > 0 && (a.mode == "sprites" || a.mode == "ui");
}

// One reader for the monotonic, process CPU and thread CPU clocks. 2 s and 500000000 ns come out
// as 2500.0 ms.
double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double nowMs() {
    return clockMs(CLOCK_MONOTONIC);
}

// The key carries its colon, as in "VmRSS:", and n + 1 also steps over the tab after it. atol
// skips the padding and stops before "kB"; "Threads:" has no unit, so the same parse gives a plain
// count. -1 when the file or the key is not there.
long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// Nearest rank on a sorted copy, so the caller's samples keep their frame order. For 200 samples q
// = 0.9 gives 0.9 * 199 + 0.5 = 179.6, index 179. The list must not be empty, as size() - 1 would
// wrap.
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

// 24-bit BMP, rows bottom first: what the comparison's diff tool reads.
bool writeBmp(const std::string& path, const engine::Image& image) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    uint32_t w = image.width(), h = image.height(), stride = (w * 3 + 3) & ~3u;
    uint32_t size = 54 + stride * h;
    std::vector<uint8_t> out(size, 0);
    // Written byte by byte, lowest first, so the file is little-endian whatever the host's byte
    // order.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, size);
    // Pixels start after the 14-byte file header and the 40-byte info header. Header fields not
    // written here stay 0 from the vector's fill, compression among them, which means plain
    // pixels.
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    out[26] = 1, out[28] = 24;
    put32(34, stride * h);
    for (uint32_t y = 0; y < h; ++y) {
        // Image row 0 is the top one and goes last in the file: with h = 852, y = 0 lands in
        // stored row 851.
        uint8_t* row = &out[54 + size_t(h - 1 - y) * stride];
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = image.pixel(x, y);
            // BMP stores blue, green, red; the fourth channel is dropped.
            row[3 * x] = p[2], row[3 * x + 1] = p[1], row[3 * x + 2] = p[0];
        }
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine;
    // Taken before anything else, so startup_ms covers the context, the scene and the whole first
    // frame.
    double start = nowMs();
    Args a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: %s [-n sprites] [-f frames] [-w warmup] [-s pixelscale] "
                     "[-z sprite_pt] [-m sprites|ui] [-o dump.bmp|png] [-b] [-q]\n",
                     argv[0]);
        return 2;
    }
    int width = 320 * a.scale, height = 426 * a.scale;
    Stage& stage = Stage::shared();
    stage.setArtScale(ScreenClass::forFrameWidth(float(width)).artScale);
    std::unique_ptr<OffscreenSurface> surface =
        OffscreenSurface::create({float(width), float(height)}, "spritebench");
    if (!surface) return 1;
    stage.setView(surface.get());
    stage.setDesignSize(bench::SpriteBenchScene::kWidth, bench::SpriteBenchScene::kHeight);
    GlRenderer renderer;
    renderer.setClearColor({30, 30, 40, 255});
    if (!renderer.initGl()) return 1;
    if (!a.quiet)
        std::fprintf(stderr, "GL_RENDERER=%s GL_VERSION=%s\n", glGetString(GL_RENDERER),
                     glGetString(GL_VERSION));

    // The platform's usual draw hooks, with the times between the phases taken.
    double updated = 0, submitted = 0;
    stage.setRenderer(&renderer);
    stage.setDrawHooks(
        [&] {
            // Entering the first hook ends the update phase. Both hooks write to locals of main by
            // reference, so no frame may run once main's locals are gone.
            updated = nowMs();
            surface->makeCurrent();
            FrameTarget target = surface->beginFrame();
            target.area = stage.getVisibleSize();
            renderer.beginFrame(target);
        },
        [&] {
            // The time is taken whether or not endFrame() asks for a present, so each frame has a
            // fresh value.
            if (renderer.endFrame()) surface->present();
            submitted = nowMs();
        });

    Scene* scene = Scene::create();
    stage.show(scene);
    bench::SpriteBenchScene content;
    bench::UiBenchScene screen;
    if (a.mode == "ui")
        screen.build(scene, {a.sprites, 8, 6});
    else
        content.build(scene, {a.sprites, float(a.edge), a.background});

    std::vector<double> total, update, submit, present;
    // Reserved up front, so push_back in the measured frames adds nothing to the allocation count.
    for (auto* v : {&total, &update, &submit, &present}) v->reserve(size_t(a.frames));
    double cpu0 = 0, thread0 = 0, wall0 = 0, startup = -1;
    uint64_t allocs0 = 0, draws = 0, quads = 0;
    uint8_t pixel[4];
    for (int f = 0; f < a.warmup + a.frames; ++f) {
        // The starting values are taken once, before the first measured frame. With 20 warm-up and
        // 200 measured frames that is f = 20 of 0 to 219; with no warm-up it is f = 0.
        if (f == a.warmup) {
            CALLGRIND_TOGGLE_COLLECT;
            wall0 = nowMs();
            cpu0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
            thread0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
            allocs0 = bench::AllocationCounter::allocations();
        }
        double t0 = nowMs();
        // A fixed step moves the scene by the same amount however long the frame took to draw.
        stage.runFrame(1.0 / 60);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // the frame is finished
        double t3 = nowMs();
        if (f == 0) startup = t3 - start;
        if (f >= a.warmup) {
            total.push_back(t3 - t0);
            // The three parts join end to end and add up to the total: t0 = 100, updated = 101,
            // submitted = 103, t3 = 108 give 1 + 2 + 5 = 8. The report takes each median on its
            // own, so the printed parts need not add up.
            update.push_back(updated - t0);
            submit.push_back(submitted - updated);
            present.push_back(t3 - submitted);
            draws += renderer.lastFrameStats().drawCalls;
            quads += renderer.lastFrameStats().quads;
        }
    }
    // Read before the dump and the report, whose own allocations would otherwise count.
    uint64_t allocs = bench::AllocationCounter::allocations() - allocs0;
    CALLGRIND_TOGGLE_COLLECT;
    double cpu = clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    double thread = clockMs(CLOCK_THREAD_CPUTIME_ID) - thread0, wall = nowMs() - wall0;

    if (!a.dump.empty()) {
        Image frame = surface->readPixels();
        std::string error;
        // The length test keeps size() - 4 from wrapping on short names. "a.png" is written as
        // PNG; a name without that exact lower-case ending becomes a BMP.
        bool png = a.dump.size() > 4 && a.dump.compare(a.dump.size() - 4, 4, ".png") == 0;
        bool ok = png ? frame.writePngFile(a.dump, &error) : writeBmp(a.dump, frame);
        if (!ok) std::fprintf(stderr, "cannot write %s %s\n", a.dump.c_str(), error.c_str());
    }

    double n = double(a.frames), mean = 0;
    for (double t : total) mean += t / n;
    // Process CPU time includes the driver's threads, so cpu_pct_of_one_core can pass 100: 150 ms
    // of CPU in 100 ms of wall time prints 150.
    std::printf(
        "impl=marrowdale mode=%s n=%d scale=%d size_pt=%d frames=%d median_ms=%.3f p90_ms=%.3f "
        "mean_ms=%.3f upd_ms=%.3f submit_ms=%.3f present_ms=%.3f proc_cpu_ms_per_frame=%.3f "
        "main_cpu_ms_per_frame=%.3f startup_ms=%.1f rss_kb=%ld hwm_kb=%ld rss_anon_kb=%ld "
        "rss_file_kb=%ld threads=%ld bg=%d wall_ms=%.1f cpu_pct_of_one_core=%.1f "
        "draw_calls_per_frame=%.2f quads_per_frame=%.1f allocs_per_frame=%.3f\n",
        a.mode.c_str(), a.sprites, a.scale, a.edge, a.frames, percentile(total, 0.5),
        percentile(total, 0.9), mean, percentile(update, 0.5), percentile(submit, 0.5),
        percentile(present, 0.5), cpu / n, thread / n, startup, statusKb("VmRSS:"),
        statusKb("VmHWM:"), statusKb("RssAnon:"), statusKb("RssFile:"), statusKb("Threads:"),
        a.background ? 1 : 0, wall, 100.0 * cpu / wall, double(draws) / n, double(quads) / n,
        double(allocs) / n);
    std::fflush(stdout);

    // The shared stage outlives main's locals, so it is reset while the surface and renderer it
    // was given still exist. GL objects go last, with the surface still there: it is declared
    // before the renderer and so destroyed after it.
    stage.reset();
    ReleaseQueue::shared().drain();
    renderer.releaseGl();
    return 0;
}
