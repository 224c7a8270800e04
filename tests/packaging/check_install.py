#!/usr/bin/env python3
"""A staged install (cmake --install --prefix STAGE --strip) has the Debian
games layout, validates, and plays from a working folder outside the build
tree, reading the Resources under STAGE, also after STAGE is moved.

check_install.py --build-dir DIR --bindir games --datadir share/games/marrowdale
"""

import argparse
import configparser
import os
import shutil
import stat
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from support import fail, play_headless, png_size, resources_found_in, run, run_or_fail, scratch_dir  # noqa: E402

APP_ID = "io.github.marrowdale.Marrowdale"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]


def check_layout(stage, bindir, datadir, build_dir):
    program = os.path.join(stage, bindir, "marrowdale")
    if not os.access(program, os.X_OK):
        fail(f"no program at {program}")
    if not os.path.isdir(os.path.join(stage, datadir, "Resources", "Scale2")):
        fail(f"no Resources/Scale2 under {os.path.join(stage, datadir)}")
    expected = [
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        "share/icons/hicolor/scalable/apps/marrowdale.svg",
        "share/man/man6/marrowdale.6.gz",
        "share/doc/marrowdale/copyright",
        "share/doc/marrowdale/changelog.Debian.gz",
    ] + [f"share/icons/hicolor/{s}x{s}/apps/marrowdale.png" for s in ICON_SIZES]
    for path in expected:
        if not os.path.isfile(os.path.join(stage, path)):
            fail(f"{path} is not installed")
    # Resources holds what this build makes and nothing an older build left in the folder.
    with open(os.path.join(build_dir, "assets", "resources-made.txt"), encoding="utf-8") as f:
        made = {os.path.relpath(line.strip(), os.path.join(build_dir, "Resources"))
                for line in f if line.strip()}
    installed_root = os.path.join(stage, datadir, "Resources")
    for root, _, files in os.walk(installed_root):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), installed_root)
            if relative not in made:
                fail(f"Resources/{relative} is installed but the build no longer makes it")
    for size in ICON_SIZES:
        path = os.path.join(stage, f"share/icons/hicolor/{size}x{size}/apps/marrowdale.png")
        if png_size(path) != (size, size):
            fail(f"{path} is {png_size(path)}, not {size}x{size}")
    return program


def check_permissions(stage, program):
    # Installed under a group-writable umask: Debian wants 0755 folders, 0644
    # files and 0755 programs whatever the packager's umask.
    for root, dirs, files in os.walk(stage):
        for name in dirs + files:
            path = os.path.join(root, name)
            mode = stat.S_IMODE(os.lstat(path).st_mode)
            want = 0o755 if os.path.isdir(path) or path == program else 0o644
            if mode != want:
                fail(f"{path} has mode {mode:o}, not {want:o}")


def check_program_is_stripped(program):
    sections = run_or_fail(["readelf", "-S", "--wide", program], "reading sections").stdout
    for name in (".symtab", ".debug_info"):
        if name in sections:
            fail(f"{program} keeps {name}; it is installed with --strip")
    dynamic = run_or_fail(["readelf", "-d", program], "reading the dynamic section").stdout
    if "RPATH" in dynamic or "RUNPATH" in dynamic:
        fail(f"{program} has a run path:\n{dynamic}")


def check_icon_svg(stage):
    path = os.path.join(stage, "share/icons/hicolor/scalable/apps/marrowdale.svg")
    root = ET.parse(path).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg":
        fail(f"{path}: the root is {root.tag}, not an SVG")
    for element in root.iter():
        if element.tag.rsplit("}", 1)[-1] in ("art", "image"):
            fail(f"{path}: <{element.tag}> left in; the icon must be self-contained")
    ids = [e.get("id") for e in root.iter() if e.get("id")]
    if len(ids) != len(set(ids)):
        fail(f"{path}: ids used twice: {sorted(i for i in ids if ids.count(i) > 1)}")


def check_desktop_entry(stage, program):
    path = os.path.join(stage, f"share/applications/{APP_ID}.desktop")
    run_or_fail(["desktop-file-validate", path], "desktop-file-validate")
    entry = configparser.RawConfigParser(strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    main = entry["Desktop Entry"]
    if main.get("Exec") != program:
        fail(f"{path}: Exec={main.get('Exec')}, not the installed {program}")
    if main.get("Icon") != "marrowdale":
        fail(f"{path}: Icon={main.get('Icon')}, not the installed marrowdale icon")
    categories = main.get("Categories", "").split(";")
    if "Game" not in categories or "ArcadeGame" not in categories:
        fail(f"{path}: Categories={main.get('Categories')} lacks Game and ArcadeGame")


def check_metainfo(stage):
    path = os.path.join(stage, f"share/metainfo/{APP_ID}.metainfo.xml")
    run_or_fail(["appstreamcli", "validate", "--no-net", path], "appstreamcli validate")
    root = ET.parse(path).getroot()
    if root.findtext("id") != APP_ID:
        fail(f"{path}: id {root.findtext('id')}, not {APP_ID}")
    launchable = root.findtext("launchable")
    if not os.path.isfile(os.path.join(stage, "share/applications", launchable or "")):
        fail(f"{path}: launchable {launchable} is not an installed desktop entry")


def check_plays(program, stage, what):
    with scratch_dir("marrowdale-play-") as scratch:
        done = play_headless(program, ["--frames", "30", "--no-render"], scratch)
    if done.returncode != 0:
        fail(f"{what}: {program} exited {done.returncode}\n{done.stderr}")
    found = resources_found_in(done.stderr)
    if found is None:
        fail(f"{what}: no 'resources found' line in the log:\n{done.stderr}")
    if not os.path.realpath(found).startswith(os.path.realpath(stage) + os.sep):
        fail(f"{what}: the game read {found}, not the Resources under {stage}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--datadir", required=True)
    args = parser.parse_args()
    for tool in ("desktop-file-validate", "appstreamcli", "readelf"):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed; scripts/bootstrap test installs it")

    with scratch_dir("marrowdale-stage-") as top:
        stage = os.path.join(top, "stage")
        os.umask(0o002)
        run_or_fail(["cmake", "--install", args.build_dir, "--prefix", stage, "--strip"],
                    "cmake --install")
        program = check_layout(stage, args.bindir, args.datadir, args.build_dir)
        check_permissions(stage, program)
        check_program_is_stripped(program)
        check_icon_svg(stage)
        check_desktop_entry(stage, program)
        check_metainfo(stage)
        check_plays(program, stage, "staged install")

        # The data folder is found relative to the program, so the whole tree can move.
        moved = os.path.join(top, "moved")
        os.rename(stage, moved)
        check_plays(os.path.join(moved, args.bindir, "marrowdale"), moved, "moved install")
    print("staged install: layout, validators and headless runs are fine")


if __name__ == "__main__":
    main()
