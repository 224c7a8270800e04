"""Shared pieces of the packaging tests: running the game away from the build
tree and reading PNG sizes."""

import os
import re
import struct
import subprocess
import sys
import tempfile

# CTest reads this exit status as "skipped" (SKIP_RETURN_CODE).
SKIP = 77


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def run(command, **kwargs):
    """Runs command, returns the finished process; stdout and stderr as text."""
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def run_or_fail(command, what, **kwargs):
    done = run(command, **kwargs)
    if done.returncode != 0:
        fail(f"{what}: {' '.join(command)} exited {done.returncode}\n"
             f"--- stdout\n{done.stdout}\n--- stderr\n{done.stderr}")
    return done


def play_headless(program, extra_args, scratch):
    """Runs the game headless from scratch (its working folder), with every
    folder it writes to inside scratch, so neither the build tree nor the
    user's own files play a part; --verbose, so stderr carries the log lines
    the checks read. Returns the finished process."""
    env = dict(os.environ)
    env.update({
        "SDL_VIDEODRIVER": "offscreen",
        "SDL_AUDIODRIVER": "dummy",
        "LP_NUM_THREADS": "2",
        "HOME": scratch,
        "XDG_DATA_HOME": os.path.join(scratch, "data-home"),
        "XDG_STATE_HOME": os.path.join(scratch, "state-home"),
        "XDG_CONFIG_HOME": os.path.join(scratch, "config-home"),
    })
    data = os.path.join(scratch, "data")
    os.makedirs(data, exist_ok=True)
    return run([program, "--headless", "--verbose", "--data-dir", data] + extra_args, cwd=scratch,
               env=env)


def resources_found_in(stderr):
    """The folder the game's log says it took its Resources from, or None."""
    match = re.search(r"^desktop: resources found in (.+)$", stderr, re.MULTILINE)
    return match.group(1) if match else None


def png_size(path):
    """(width, height) from a PNG's header; fails the test on anything else."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def scratch_dir(prefix):
    return tempfile.TemporaryDirectory(prefix=prefix)
