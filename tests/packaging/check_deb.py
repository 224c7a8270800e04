#!/usr/bin/env python3
"""The .deb builds, passes lintian without errors, installs with dpkg, plays
a headless match from /usr/games and removes cleanly.

It installs into the running system, so it only runs as root and when asked
to: with CI or MARROWDALE_TEST_DEB set in the environment. Otherwise, and when
a marrowdale package is already installed (it would be replaced), it is
skipped with the reason.

check_deb.py --build-dir DIR --deb-version 0.1.0-1
"""

import argparse
import glob
import os
import shutil
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from support import fail, play_headless, resources_found_in, run, run_or_fail, scratch_dir, skip  # noqa: E402

PROGRAM = "/usr/games/marrowdale"


def installed_version():
    done = run(["dpkg-query", "-W", "-f=${Status} ${Version}", "marrowdale"])
    if done.returncode == 0 and done.stdout.startswith("install ok installed"):
        return done.stdout.split()[-1]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--deb-version", required=True)
    args = parser.parse_args()

    if not (os.environ.get("CI") or os.environ.get("MARROWDALE_TEST_DEB")):
        skip("installs a package system-wide; set MARROWDALE_TEST_DEB=1 (or CI) to run it")
    if os.geteuid() != 0:
        skip("dpkg -i needs root")
    for tool in ("cpack", "dpkg", "dpkg-shlibdeps"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    if installed_version():
        skip(f"marrowdale {installed_version()} is installed here; this test would replace it")

    with scratch_dir("marrowdale-deb-") as scratch:
        out = os.path.join(scratch, "out")
        run_or_fail(["cpack", "-G", "DEB", "--config",
                     os.path.join(args.build_dir, "CPackConfig.cmake"), "-B", out], "cpack")
        debs = glob.glob(os.path.join(out, "marrowdale_*.deb"))
        if len(debs) != 1:
            fail(f"cpack made {debs}, not one marrowdale_*.deb")
        deb = debs[0]
        if not os.path.basename(deb).startswith(f"marrowdale_{args.deb_version}_"):
            fail(f"{deb} is not version {args.deb_version}")

        fields = run_or_fail(["dpkg-deb", "-f", deb, "Section", "Priority", "Depends"],
                             "dpkg-deb -f").stdout
        for want in ("Section: games", "Priority: optional", "libsdl2", "libcurl4",
                     "libsdl2-mixer-2.0-0"):
            if want not in fields:
                fail(f"{deb}: the control fields lack {want!r}:\n{fields}")

        if shutil.which("lintian"):
            done = run(["lintian", "--no-tag-display-limit", deb])
            errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
            if errors or done.returncode != 0:
                fail(f"lintian on {deb} (exit {done.returncode}):\n{done.stdout}{done.stderr}")
            print(done.stdout, end="")

        run_or_fail(["dpkg", "-i", deb], "dpkg -i")
        try:
            if installed_version() != args.deb_version:
                fail(f"dpkg -i left marrowdale at {installed_version()}")
            version = run_or_fail([PROGRAM, "--version"], "--version").stdout.strip()
            if version != "marrowdale " + args.deb_version.rsplit("-", 1)[0]:
                fail(f"{PROGRAM} --version says {version!r}")
            play = os.path.join(scratch, "play")
            os.makedirs(play)
            done = play_headless(PROGRAM, ["--no-render", "--start", "match", "--mode", "single",
                                           "--frames", "600"], play)
            if done.returncode != 0:
                fail(f"the headless match exited {done.returncode}:\n{done.stderr}")
            found = resources_found_in(done.stderr)
            if found != "/usr/share/games/marrowdale/Resources":
                fail(f"the installed game read its Resources from {found}:\n{done.stderr}")
        finally:
            removed = run(["dpkg", "-r", "marrowdale"])
        if removed.returncode != 0:
            fail(f"dpkg -r marrowdale exited {removed.returncode}:\n{removed.stderr}")
        if os.path.exists(PROGRAM) or os.path.exists("/usr/share/games/marrowdale"):
            fail("dpkg -r left the program or its data behind")
    print(f"deb: {os.path.basename(deb)} installed, played a match and was removed")


if __name__ == "__main__":
    main()
