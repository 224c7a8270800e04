#!/usr/bin/env python3
"""The many-sprites row of the benchmark table beside its reference, SDL_Renderer's copy-ex
(`sdlbench -m copyex` of the reference probes), measured in the same run: 50,000 small sprites
(1 pt at 2x, each turning, tinted, translucent), frame time as a paired ratio, and memory per
sprite as the slope of resident memory between 100 and 50,000 sprites.

    bench/sprite_bench.py BUILD_DIR [--peers DIR] [--reps N]

Both programs take the same command line and print the same key=value report. The runs are
interleaved, the order turned each repetition; the time ratio is the median of the per-repetition
ratios, each program's resident memory at a count the median of its runs.
"""
import os
import statistics
import subprocess
import sys

from peers import start

SCENE = ["-z", "1", "-s", "2", "-f", "60", "-w", "10", "-q"]
FEW, MANY = 100, 50000


def report(cmd):
    """The key=value figures one run prints."""
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return {k: v for k, _, v in (w.partition("=") for w in out.split()) if v}


def main():
    started = start("sprite_bench", reps=5)
    if not started:
        return 1
    o, build, sdl, _ = started
    programs = {"engine": [os.path.join(build, "bench", "marrowdale-spritebench")],
                "sdl_copyex": [sdl, "-m", "copyex"]}
    ms = {name: [] for name in programs}
    rss = {(name, n): [] for name in programs for n in (FEW, MANY)}
    ratios = []
    for i in range(o.reps):
        order = list(programs) if i % 2 == 0 else list(reversed(programs))
        for name in order:
            for n in (FEW, MANY):
                r = report(programs[name] + ["-n", str(n)] + SCENE)
                rss[(name, n)].append(int(r["rss_kb"]))
                if n == MANY:
                    ms[name].append(float(r["median_ms"]))
        ratios.append(ms["engine"][-1] / ms["sdl_copyex"][-1])

    def per_sprite(name):
        grown = statistics.median(rss[(name, MANY)]) - statistics.median(rss[(name, FEW)])
        return grown * 1024 / (MANY - FEW)

    ours, theirs = per_sprite("engine"), per_sprite("sdl_copyex")
    ratio = statistics.median(ratios)
    print(f"sprites n={MANY} engine_ms={statistics.median(ms['engine']):.2f} "
          f"sdl_copyex_ms={statistics.median(ms['sdl_copyex']):.2f} ratio={ratio:.2f} goal=0.70 "
          f"met={'yes' if ratio <= 0.7 else 'no'}")
    print(f"sprite_memory engine_bytes_per_sprite={ours:.0f} sdl_copyex_bytes_per_sprite={theirs:.0f} "
          f"goal=<=sdl met={'yes' if ours <= theirs else 'no'} "
          f"(resident kB at {FEW} / {MANY}: engine {statistics.median(rss[('engine', FEW)]):.0f} / "
          f"{statistics.median(rss[('engine', MANY)]):.0f}, sdl_copyex "
          f"{statistics.median(rss[('sdl_copyex', FEW)]):.0f} / "
          f"{statistics.median(rss[('sdl_copyex', MANY)]):.0f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
