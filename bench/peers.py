"""The reference probes of ../shared/bench-peers, compiled and run beside our programs: where they
are, how they are built, and how a pair of programs is timed on a shared machine. Used by
game_bench.py and sprite_bench.py."""
import argparse
import os
import statistics
import subprocess
import time

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def find_peers(given):
    for d in [given, os.path.join(SRC, "..", "shared", "bench-peers"),
              os.path.join(SRC, "..", "..", "shared", "bench-peers")]:
        if d and os.path.exists(os.path.join(d, "sdlbench.c")):
            return os.path.abspath(d)
    return None


def build_peers(peers, out):
    os.makedirs(out, exist_ok=True)
    flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True,
                           text=True, check=True).stdout.split()
    for name, extra in [("sdlbench", []), ("rawgl", ["-lGLESv2"])]:
        exe = os.path.join(out, name)
        src = os.path.join(peers, name + ".c")
        if not os.path.exists(exe) or os.path.getmtime(exe) < os.path.getmtime(src):
            subprocess.run(["gcc", "-O2", "-w", src, "-o", exe] + flags + extra + ["-lm"],
                           check=True)
    return os.path.join(out, "sdlbench"), os.path.join(out, "rawgl")


def run(cmd, log_to=None):
    """Wall seconds and peak RSS (kB) of one process; its output goes to the file log_to."""
    t0 = time.perf_counter()
    out = open(log_to, "w") if log_to else subprocess.DEVNULL
    try:
        p = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT if log_to else out)
        _, status, usage = os.wait4(p.pid, 0)
    finally:
        if log_to:
            out.close()
    wall = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("failed: " + " ".join(cmd))
    return wall, usage.ru_maxrss


def paired(reps, a, b):
    """Interleaved runs of a() and b(), order turned each time: medians and the median ratio."""
    ra, rb, ratios = [], [], []
    for i in range(reps):
        if i % 2:
            y, x = b(), a()
        else:
            x, y = a(), b()
        ra.append(x)
        rb.append(y)
        ratios.append(x / y)
    return statistics.median(ra), statistics.median(rb), statistics.median(ratios)


def start(name, reps):
    """What both scripts begin with: their command line (BUILD_DIR [--peers DIR] [--reps N]),
    the headless drivers, and the probes compiled into BUILD_DIR/bench-peers. Returns the
    options, the build folder and the two probes' paths, or None (said why) without probes."""
    ap = argparse.ArgumentParser(prog=name)
    ap.add_argument("build")
    ap.add_argument("--peers")
    ap.add_argument("--reps", type=int, default=reps)
    o = ap.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    os.environ.setdefault("LP_NUM_THREADS", "2")
    peers = find_peers(o.peers)
    if not peers:
        print(f"{name}: no reference probes found (pass --peers DIR)")
        return None
    build = os.path.abspath(o.build)
    sdl, rawgl = build_peers(peers, os.path.join(build, "bench-peers"))
    return o, build, sdl, rawgl
