#!/usr/bin/env python3
"""The whole-program rows of the benchmark table, each beside its reference measured in the same
run: start to first frame against the bare SDL window program of the reference probes, peak RSS
against the bare SDL+GL program, and how fast scripted headless play runs against real time.

    bench/game_bench.py BUILD_DIR [--peers DIR] [--reps N]

The reference probes (sdlbench.c, rawgl.c) are compiled from DIR (default: the first
bench-peers folder found beside the checkout, as ../shared/bench-peers) into BUILD_DIR/bench-peers.
Runs are interleaved, the order turned each repetition, and ratios are medians of per-repetition
pairs, because single wall-clock figures on a shared machine move by 15-30 %.
"""
import os
import re
import shutil
import statistics
import struct
import sys
import tempfile

from peers import paired, run, start


def png_pixels(path):
    with open(path, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w * h


# The sheets a player's process loads: the intro's own and those it loads for the rest
# (game/app/QMSceneIntro.cpp).
SHEETS = ("intro.plist", "default1.plist", "default2.plist", "texture2.plist")


def sheet_bytes(res):
    """RGBA bytes of the game's sheets' pages, each named by its sheet's .plist. Only those: a
    build folder keeps files an older build copied there (font pages and a sheet that are now
    inside the others), which the game never loads."""
    total = 0
    for sheet in SHEETS:
        with open(os.path.join(res, sheet), encoding="utf-8") as plist:
            text = plist.read()
        for page in re.findall(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text):
            total += png_pixels(os.path.join(res, page)) * 4
    return total


def game(build, data, *args):
    return [os.path.join(build, "marrowdale"), "--headless", "--seed", "7", "--data-dir", data,
            *args]


def main():
    started = start("game_bench", reps=9)
    if not started:
        return 1
    o, build, sdl, rawgl = started
    tmp = tempfile.mkdtemp(prefix="marrowdale-bench-")
    try:
        fresh = lambda: tempfile.mkdtemp(dir=tmp)

        # Start to first frame: the whole process, exec to exit after the intro's first frame.
        # --draw-every-frame, because a headless run otherwise only records a frame whose
        # picture nobody takes: the reference draws its frame and waits for it, and so must we
        # (the frame is finished before the GL context closes).
        for size, scale in [("320x480", 1), ("640x852", 2), ("1080x1920", 4)]:
            ours = lambda: run(game(build, fresh(), "--size", size, "--frames", "1",
                                    "--draw-every-frame"))[0]
            ref = lambda: run([sdl, "-n", "0", "-f", "1", "-w", "0", "-s", str(scale), "-q"])[0]
            a, b, ratio = paired(o.reps, ours, ref)
            print(f"startup size={size} engine_ms={a * 1000:.0f} bare_sdl_window_ms={b * 1000:.0f} "
                  f"(scale {scale}) ratio={ratio:.2f} goal=1.20")

        # Peak RSS at 720x1280 (medium art): home and a match, against the bare SDL+GL program.
        # Every frame drawn, as in a window: a headless run that draws no frame would leave out
        # what the driver keeps for the pictures it rasterises and the textures it was given.
        tex_mb = sheet_bytes(os.path.join(build, "Resources", "Scale2")) / 2**20
        ref_kb = statistics.median(
            run([rawgl, "-n", "0", "-f", "60", "-w", "0", "-s", "2", "-q"])[1] for _ in range(3))
        # For reading the row, not for its verdict: the same program drawing one textured
        # sprite a frame, which has the driver compile and keep its code for a textured draw
        # (the bare program never rasterises anything but its clear).
        drawing_kb = statistics.median(
            run([rawgl, "-n", "1", "-f", "600", "-w", "0", "-s", "2", "-q"])[1] for _ in range(3))
        # The player's way there, keys only: the intro, the EU notice's OK, home (for 2 s), and
        # for the match PLAY and "Single player", then 5 s of the match. A development start
        # (--start) skips the intro and the home screen, so the HTTP client, which starts after
        # the first frame, is not yet loaded when its sheets go to GL: it holds less than a
        # player's process and is printed beside for comparison only.
        paths = {"home": "wait 5\nkey return\nwait 2\nquit\n",
                 "match": "wait 5\nkey return\nwait 1\nkey return\nwait 1\nkey return\n"
                          "wait 5\nquit\n"}
        log = os.path.join(tmp, "rss.log")
        for screen, frames in [("home", "120"), ("match", "300")]:
            script = os.path.join(tmp, screen + ".txt")
            with open(script, "w") as f:
                f.write(paths[screen])
            kbs = []
            for _ in range(3):
                kbs.append(run(game(build, fresh(), "--size", "720x1280", "--verbose", "--script",
                                    script, "--draw-every-frame"), log)[1])
                with open(log, errors="replace") as f:
                    output = f.read()
                if screen == "match" and "_turnP1" not in output:
                    tail = "".join(output.splitlines(True)[-10:])
                    print(f"rss screen={screen}: the keys did not start a match; the run ended:\n{tail}")
                    return 1
            kb = statistics.median(kbs)
            mode = ["--mode", "single"] if screen == "match" else []
            dev_kb = statistics.median(
                run(game(build, fresh(), "--size", "720x1280", "--start", screen, *mode,
                         "--frames", frames, "--draw-every-frame"))[1] for _ in range(3))
            budget = ref_kb / 1024 + 10 + tex_mb
            print(f"rss screen={screen} size=720x1280 engine_mb={kb / 1024:.1f} "
                  f"bare_sdl_gl_mb={ref_kb / 1024:.1f} texture_mb={tex_mb:.1f} "
                  f"budget_mb={budget:.1f} within={'yes' if kb / 1024 <= budget else 'no'} "
                  f"(sdl_gl_drawing_one_sprite_mb={drawing_kb / 1024:.1f} "
                  f"development_start_mb={dev_kb / 1024:.1f})")

        # Scripted headless play against real time: a whole match to the end pop-up.
        script = os.path.join(tmp, "match.txt")
        with open(script, "w") as f:
            f.write("wait 2.6\nscreenshot %s/swing.png\n" % tmp)
            f.write("key space\nwait 0.4\n" * 40)
            f.write("wait 1\nscreenshot %s/end.png\nquit\n" % tmp)
        game_seconds = 2.6 + 40 * 0.4 + 1
        for how, extra in [("drawn", []), ("every_frame_drawn", ["--draw-every-frame"]),
                           ("no_render", ["--no-render"])]:
            if how == "no_render":
                with open(script) as f:
                    text = f.read()
                with open(script + ".nr", "w") as f:
                    f.write("".join(l for l in text.splitlines(True) if "screenshot" not in l))
                s = script + ".nr"
            else:
                s = script
            walls = [run(game(build, fresh(), "--start", "match", "--mode", "single", "--script",
                              s, *extra))[0] for _ in range(3 if how == "every_frame_drawn" else 5)]
            w = statistics.median(walls)
            goal = {"drawn": ">= 100", "every_frame_drawn": "-", "no_render": ">= 230 (keep)"}[how]
            print(f"headless_match run={how} game_s={game_seconds:.1f} wall_s={w:.2f} "
                  f"times_real_time={game_seconds / w:.0f} goal={goal}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
