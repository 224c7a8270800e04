// Draw calls on the game's own screens, from the renderer's counters: home, a match under way,
// the pause pop-up and the end-of-match pop-up, with the real art at a frame size, each
// screen once as a headless run draws it and once as the window draws it (frames that show
// nothing new skipped, so the frame is drawn after an invalidate). Prints one line a screen
// with the goal beside the figure. `--size WxH` (default 640x852), `--seed N` (default 7: the
// player wins the match that leads to the end pop-up).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Stage.h"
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

}  // namespace

int main(int argc, char** argv) {
    engine::Size frame{640, 852};
    unsigned long long seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0) {
            int w = 0, h = 0;
            if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "screenbench: bad --size '%s' (WxH)\n", argv[i + 1]);
                return 2;
            }
            frame = {float(w), float(h)};
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::fprintf(stderr, "screenbench: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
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
    return status;
}
