// Draw calls on the game's own screens, from the renderer's counters: home, a match under way,
// the pause pop-up and the end-of-match pop-up, with the real art at a frame size, each
// screen once as a headless run draws it and once as the window draws it (frames that show
// nothing new skipped, so the frame is drawn after an invalidate). Prints one line a screen
// with the goal beside the figure. Then a whole single-player match, from the start through the
// kicks to the end pop-up, drawn frame by frame (each finished by a one-pixel read-back): the
// median and worst frame time, and heap allocations per frame, on steady frames and on the
// frames of a key press (exit 1 when any of those allocates; the end pop-up's frames are
// reported apart). `--size WxH` (default 640x852), `--seed N` (default 7: the player wins
// the match that leads to the end pop-up), `--dump FILE` (every frame: index, ms, allocations,
// key press, the main thread's CPU ms), `--trace-allocs FROM-TO` (the call stack of every allocation in those match
// frames, grouped, on stderr), `--shots DIR` (the first run's frames from a few before the
// end to the end of the run as DIR/frame-N.png, read back after each frame's time is taken, to
// compare the pictures of two builds), `--collect FROM-TO` (under callgrind with
// --collect-atstart=no, only those match frames of the first run are collected: where one
// slow frame's time goes).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <vector>

#ifdef MARROWDALE_NO_CALLGRIND
#define CALLGRIND_TOGGLE_COLLECT
#else
#include <valgrind/callgrind.h>
#endif

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/app/DevStart.h"
#include "game/match/QMSceneGame.h"
#include "support/game/ScreenTour.h"

namespace {

constexpr unsigned kGoalDrawCalls = 8;

struct Figures {
    engine::RenderStats headless, window;
};

bool measure(engine::Size frame, unsigned long long seed, testing_support::TourScreen screen,
             Figures& out, std::string& error) {
    testing_support::GameStage stage(frame, seed);
    if (!stage.hasGl()) {
        error = "no GL context";
        return false;
    }
    if (!testing_support::openScreen(stage, screen, error)) return false;
    stage.runFrames(1);
    out.headless = stage.renderer().lastFrameStats();
    stage.renderer().setSkipUnchangedFrames(true);
    stage.renderer().invalidate();
    stage.runFrames(1);
    out.window = stage.renderer().lastFrameStats();
    return true;
}

struct Frame {
    double ms;
    uint64_t allocations;
    bool keyPress;
    double cpuMs;  // the main thread's own share (the first run's): the rest waits for the driver
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The match played as a player would: the rock drops, the countdown runs, a key press on the
// field every 0.4 s, until the end pop-up has been up a second.
struct TraceRange {
    int from = -1, to = -1;
};

bool playMatch(engine::Size frame, unsigned long long seed, TraceRange trace, TraceRange collect,
               const char* shots, std::vector<Frame>& frames, int& endFrame,
               std::string& error) {
    testing_support::GameStage stage(frame, seed);
    if (!stage.hasGl()) {
        error = "no GL context";
        return false;
    }
    // The test environment keeps a copy of every log line for the tests to read; the game has
    // no such sink, so its copies are not counted here.
    stage.env().log().setPaused(true);
    engine::Scene* scene = createDevStartScene(DevStart{"match", "single"}, error);
    if (!scene) return false;
    engine::Stage::shared().show(scene);
    QMSceneGame* match = nullptr;
    int over = -1;
    frames.reserve(60 * 60);  // so the bench's own list never grows inside a traced frame
    for (int i = 0; i < 60 * 60 && (over < 0 || i < over + 60); ++i) {
        bool key = i >= 156 && (i - 156) % 24 == 0 && over < 0;
        if (key) stage.runner().key("space");
        uint8_t pixel[4];
        if (i == trace.from) bench::AllocationCounter::startRecording(100000);
        if (i == collect.from) CALLGRIND_TOGGLE_COLLECT;
        bench::AllocationCounter::setRecordingTag(i);
        uint64_t before = bench::AllocationCounter::allocations();
        const double cpu0 = threadCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        stage.runFrames(1);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        auto t1 = std::chrono::steady_clock::now();
        const double cpu1 = threadCpuMs();
        if (i == trace.to) bench::AllocationCounter::stopRecording();
        if (i == collect.to) CALLGRIND_TOGGLE_COLLECT;
        frames.push_back({std::chrono::duration<double, std::milli>(t1 - t0).count(),
                          bench::AllocationCounter::allocations() - before, key, cpu1 - cpu0});
        if (!match)
            for (engine::Node* n : engine::Stage::shared().getScene()->getChildren())
                if ((match = dynamic_cast<QMSceneGame*>(n))) break;
        if (match && over < 0 && match->isMatchOver()) over = i;
        // The match ends near frame 560 with the default seed: the frames from a little before.
        if (shots && (over >= 0 || i >= 540)) {
            std::string error;
            const std::string path = std::string(shots) + "/frame-" + std::to_string(i) + ".png";
            if (!stage.readPixels().writePngFile(path, &error))
                std::fprintf(stderr, "screenbench: %s\n", error.c_str());
        }
    }
    if (over < 0) {
        error = "the match did not end";
        return false;
    }
    endFrame = over;
    return true;
}

// False when a frame of the match before its end (a steady frame or a key press) allocated, or
// the match could not be played.
bool reportMatch(engine::Size frame, unsigned long long seed, const char* dump,
                 const char* shots, TraceRange trace, TraceRange collect, int runs) {
    std::vector<Frame> frames;
    std::string error;
    int endFrame = 0;
    bool played = playMatch(frame, seed, trace, collect, shots, frames, endFrame, error);
    if (trace.from >= 0) bench::AllocationCounter::writeRecorded(stderr);
    if (!played) {
        std::printf("match_frames error=\"%s\"\n", error.c_str());
        return false;
    }
    // The same match again (the seed makes it frame for frame the same): each frame's time is
    // its median over the runs, so a frame is slow only when it is slow every time, not when
    // the machine was busy elsewhere at that moment. Allocations are the first run's, which
    // also makes what later runs find made.
    if (runs > 1) {
        std::vector<std::vector<double>> times(frames.size());
        for (size_t i = 0; i < frames.size(); ++i) times[i].push_back(frames[i].ms);
        for (int r = 1; r < runs; ++r) {
            std::vector<Frame> again;
            int againEnd = 0;
            if (!playMatch(frame, seed, TraceRange{}, TraceRange{}, nullptr, again, againEnd,
                           error) ||
                again.size() != frames.size() || againEnd != endFrame) {
                std::printf("match_frames error=\"run %d did not play the same match%s%s\"\n",
                            r + 1, error.empty() ? "" : ": ", error.c_str());
                return false;
            }
            for (size_t i = 0; i < frames.size(); ++i) times[i].push_back(again[i].ms);
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            std::vector<double>& t = times[i];
            std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
            frames[i].ms = t[t.size() / 2];
        }
    }
    if (dump)
        if (FILE* f = std::fopen(dump, "w")) {
            for (size_t i = 0; i < frames.size(); ++i)
                std::fprintf(f, "%zu %.3f %llu %d %.3f\n", i, frames[i].ms,
                             (unsigned long long)frames[i].allocations, frames[i].keyPress,
                             frames[i].cpuMs);
            std::fclose(f);
        }
    // The first frames build the scene (and, without the intro, decode the pages): leave out
    // the first second, as the intro covers it in a real start.
    std::vector<Frame> play(frames.begin() + 60, frames.end());
    std::vector<double> ms;
    // Steady frames: from the first second to the frame before the match ends; the end
    // pop-up's frames (the end frame and the second after it) are counted apart.
    uint64_t allocs = 0, keyAllocs = 0, steadyFrames = 0, steadyAllocFrames = 0, afterEnd = 0;
    int keys = 0;
    size_t worst = 0;
    std::string allocating;
    for (size_t i = 0; i < play.size(); ++i) {
        const int index = int(i) + 60;
        ms.push_back(play[i].ms);
        if (play[i].ms > play[worst].ms) worst = i;
        allocs += play[i].allocations;
        if (index > endFrame) afterEnd += play[i].allocations;
        if (play[i].keyPress) {
            ++keys;
            keyAllocs += play[i].allocations;
        } else if (index < endFrame) {
            ++steadyFrames;
            if (play[i].allocations) ++steadyAllocFrames;
        }
        if (index < endFrame && play[i].allocations)
            allocating += (allocating.empty() ? "" : ",") + std::to_string(index) + ":" +
                          std::to_string(play[i].allocations);
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2], p90 = sorted[sorted.size() * 9 / 10];
    std::printf(
        "match_frames size=%gx%g runs=%d frames=%zu median_ms=%.2f p90_ms=%.2f worst_ms=%.2f "
        "worst_frame=%zu worst_over_median=%.2f goal_worst_over_median=1.5 "
        "allocs_per_frame=%.2f frames_allocating=%llu/%llu allocs_per_key_press=%.1f "
        "test_log_capture=off",
        frame.width, frame.height, runs, play.size(), median, p90, play[worst].ms, worst + 60,
        play[worst].ms / median, double(allocs) / double(play.size()),
        (unsigned long long)steadyAllocFrames, (unsigned long long)steadyFrames,
        keys ? double(keyAllocs) / keys : 0.0);
    // The frame the match ended in (the end pop-up opens and the share picture is drawn).
    std::printf(" end_frame=%d end_ms=%.2f end_over_median=%.2f end_allocs=%llu", endFrame,
                frames[endFrame].ms, frames[endFrame].ms / median,
                (unsigned long long)frames[endFrame].allocations);
    // The second after it: the picture's writer and its hand-back.
    std::printf(" after_end_allocs=%llu", (unsigned long long)afterEnd);
    // Where the slow frames are, against the frame the match ended in.
    std::vector<size_t> order(play.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ms[a] > ms[b]; });
    std::printf(" slowest=");
    for (size_t k = 0; k < 5 && k < order.size(); ++k)
        std::printf("%s%zu:%.1f", k ? "," : "", order[k] + 60, ms[order[k]]);
    const bool clean = steadyAllocFrames == 0 && keyAllocs == 0;
    std::printf(" alloc_check=%s", clean ? "ok" : "failed");
    if (!allocating.empty()) std::printf(" allocating_frames=%s", allocating.c_str());
    std::printf("\n");
    return clean;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Size frame{640, 852};
    unsigned long long seed = 7;
    const char* dump = nullptr;
    const char* shots = nullptr;
    TraceRange trace, collect;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0) {
            int w = 0, h = 0;
            if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "screenbench: bad --size '%s' (WxH)\n", argv[i + 1]);
                return 2;
            }
            frame = {float(w), float(h)};
        } else if (std::strcmp(argv[i], "--dump") == 0) {
            dump = argv[i + 1];
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            shots = argv[i + 1];
        } else if (std::strcmp(argv[i], "--trace-allocs") == 0 ||
                   std::strcmp(argv[i], "--collect") == 0) {
            int from = 0, to = 0;
            int n = std::sscanf(argv[i + 1], "%d-%d", &from, &to);
            if (n == 1) to = from;
            if (n < 1 || from < 0 || to < from) {
                std::fprintf(stderr, "screenbench: bad %s '%s' (FROM-TO)\n", argv[i],
                             argv[i + 1]);
                return 2;
            }
            (std::strcmp(argv[i], "--collect") == 0 ? collect : trace) = {from, to};
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::atoi(argv[i + 1]);
            if (runs < 1) {
                std::fprintf(stderr, "screenbench: bad --runs '%s' (1 or more)\n", argv[i + 1]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::fprintf(stderr, "screenbench: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    engine::Log::setStderrEnabled(false);
    int status = 0;
    for (const testing_support::TourStop& stop : testing_support::tourStops()) {
        Figures f;
        std::string error;
        if (!measure(frame, seed, stop.screen, f, error)) {
            std::printf("screen=%s error=\"%s\"\n", stop.name, error.c_str());
            status = 1;
            continue;
        }
        std::printf(
            "screen=%s size=%gx%g draw_calls_headless=%u draw_calls_window=%u goal=%u "
            "quads=%u texture_switches=%u clip_masks=%u\n",
            stop.name, frame.width, frame.height, f.headless.drawCalls, f.window.drawCalls,
            kGoalDrawCalls, f.headless.quads, f.headless.textureSwitches, f.headless.clipMasks);
        if (f.headless.drawCalls > kGoalDrawCalls || f.window.drawCalls > kGoalDrawCalls)
            status = 1;
    }
    if (!reportMatch(frame, seed, dump, shots, trace, collect, runs)) status = 1;
    return status;
}
