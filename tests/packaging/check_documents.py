#!/usr/bin/env python3
"""The documents the install ships agree with the program and with each other:
the manual page renders without warnings and describes every option --help
lists; the copyright file is machine-readable, gives every baked font its font
licence and carries the same licence texts as the sources; the changelog and
the AppStream releases name the version being built; both gzip files hold no
name or time stamp.

check_documents.py --source-dir DIR --build-dir DIR --program PATH --version 0.1.0 --deb-version 0.1.0-1
"""

import argparse
import fnmatch
import glob
import gzip
import os
import re
import shutil
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from support import fail, run, run_or_fail  # noqa: E402

APP_ID = "io.github.marrowdale.Marrowdale"


def check_gzip(path, source):
    with open(path, "rb") as f:
        head = f.read(10)
    flags, mtime = head[3], int.from_bytes(head[4:8], "little")
    if head[:2] != b"\x1f\x8b" or flags & 0x08 or mtime != 0:
        fail(f"{path}: not made with gzip -9n (flags {flags:#x}, time stamp {mtime})")
    with gzip.open(path, "rb") as f, open(source, "rb") as g:
        if f.read() != g.read():
            fail(f"{path} does not hold {source}; rebuild")


def check_manual(source_dir, build_dir, program):
    page = os.path.join(source_dir, "packaging", "marrowdale.6")
    built = os.path.join(build_dir, "packaging", "marrowdale.6.gz")
    check_gzip(built, page)
    if shutil.which("man") is None:
        fail("man is not installed (man-db); scripts/bootstrap test installs it with lintian")
    # The check lintian makes: groff's warnings while formatting the page.
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    done = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", built], env=env)
    if done.returncode != 0 or done.stderr.strip():
        fail(f"{built}: man reports:\n{done.stderr}")

    helptext = run_or_fail([program, "--help"], "--help").stdout
    options = sorted(set(re.findall(r"^\s+(--[a-z][a-z-]*)", helptext, re.MULTILINE)))
    if len(options) < 10:
        fail(f"--help lists only {options}; has its layout changed?")
    # An option is described when it heads a tagged paragraph (the line after .TP).
    with open(page, encoding="utf-8") as f:
        lines = f.read().replace("\\-", "-").split("\n")
    described = set()
    for tag, line in zip(lines, lines[1:]):
        if tag.strip() == ".TP":
            described.update(re.findall(r"--[a-z][a-z-]*", line))
    missing = [o for o in options if o not in described]
    if missing:
        fail(f"{page} has no paragraph for {', '.join(missing)} from --help")


def read_dep5(path):
    """Paragraphs of a machine-readable copyright file as dicts of field to
    (first line, continuation lines)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, last = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                if last is None:
                    fail(f"{path}: continuation line before any field: {line!r}")
                fields[last][1].append(line[1:])
            else:
                name, sep, value = line.partition(":")
                if not sep or not re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", name):
                    fail(f"{path}: not a field: {line!r}")
                if name in fields:
                    fail(f"{path}: {name} twice in one paragraph")
                fields[name] = (value.strip(), [])
                last = name
        paragraphs.append(fields)
    return paragraphs


def licence_body(lines):
    text = "\n".join("" if line.strip() == "." else line for line in lines)
    return " ".join(text.split())


def check_copyright(source_dir, build_dir):
    path = os.path.join(source_dir, "packaging", "copyright")
    paragraphs = read_dep5(path)
    header, rest = paragraphs[0], paragraphs[1:]
    if header.get("Format", ("",))[0] != \
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        fail(f"{path}: the first paragraph has no copyright-format 1.0 Format field")
    files = [p for p in rest if "Files" in p]
    licences = {p["License"][0]: p["License"][1] for p in rest if "Files" not in p}
    if not files or files[0]["Files"][0] != "*":
        fail(f"{path}: the first Files paragraph should cover everything (Files: *)")
    for p in files:
        for field in ("Copyright", "License"):
            if field not in p or not (p[field][0] or p[field][1]):
                fail(f"{path}: Files: {p['Files'][0]} has no {field}")
        name, text = p["License"]
        for short in re.split(r"\s+(?:and|or)\s+", name):
            if not text and not licences.get(short):
                fail(f"{path}: licence {short} has no text here or in its own paragraph")

    # The texts are the ones the sources carry.
    with open(os.path.join(source_dir, "LICENSE"), encoding="utf-8") as f:
        mit = f.read().split("\n")
    start = next(i for i, line in enumerate(mit) if line.startswith("Copyright")) + 1
    if licence_body(licences.get("MIT", [])) != licence_body(mit[start:]):
        fail(f"{path}: the MIT text differs from LICENSE")
    for ofl in glob.glob(os.path.join(source_dir, "assets", "LICENSES", "*-OFL.txt")):
        with open(ofl, encoding="utf-8") as f:
            body = re.split(r"^-{20,}$", f.read(), maxsplit=1, flags=re.MULTILINE)[1]
        if licence_body(licences.get("OFL-1.1", [])) != licence_body(body.split("\n")):
            fail(f"{path}: the OFL-1.1 text differs from {ofl}")

    # Every baked font falls, last match winning, under a paragraph with the font licence.
    def patterns(p):
        return (p["Files"][0] + " " + " ".join(p["Files"][1])).split()
    fonts = glob.glob(os.path.join(build_dir, "Resources", "Scale*", "*.fnt"))
    if not fonts:
        fail(f"no baked fonts in {build_dir}/Resources")
    def licence_of(relative):
        last = None
        for p in files:
            if any(fnmatch.fnmatchcase(relative, pattern) for pattern in patterns(p)):
                last = p
        return last["License"][0]
    for font in fonts:
        relative = os.path.relpath(font, build_dir)
        if licence_of(relative) != "OFL-1.1":
            fail(f"{path}: {relative} falls under License: {licence_of(relative)}, not its font's OFL-1.1")
        # The glyphs live on the font's pages (the sprite sheets they are packed into): those
        # pages carry the font licence too, beside the art's own.
        with open(font, encoding="utf-8") as f:
            pages = re.findall(r'^page id=\d+ file="([^"]+)"', f.read(), flags=re.MULTILINE)
        for page in pages:
            page_relative = os.path.join(os.path.dirname(relative), page)
            if not os.path.exists(os.path.join(build_dir, page_relative)):
                fail(f"{font}: its page {page} is not in the build")
            parts = re.split(r"\s+(?:and|or)\s+", licence_of(page_relative))
            if "OFL-1.1" not in parts:
                fail(f"{path}: {page_relative} holds {relative}'s glyphs but falls under "
                     f"License: {licence_of(page_relative)}, without the font's OFL-1.1")


def check_versions(source_dir, build_dir, version, deb_version):
    changelog = os.path.join(source_dir, "packaging", "changelog")
    check_gzip(os.path.join(build_dir, "packaging", "changelog.Debian.gz"), changelog)
    if shutil.which("dpkg-parsechangelog"):
        top = run_or_fail(["dpkg-parsechangelog", "-l", changelog, "-S", "Version"],
                          "dpkg-parsechangelog").stdout.strip()
    else:
        with open(changelog, encoding="utf-8") as f:
            top = re.match(r"marrowdale \(([^)]+)\)", f.readline()).group(1)
    if top != deb_version:
        fail(f"{changelog}: the newest entry is {top}; the package is {deb_version}")

    metainfo = os.path.join(build_dir, "packaging", f"{APP_ID}.metainfo.xml")
    release = ET.parse(metainfo).getroot().find("releases/release")
    if release is None or release.get("version") != version:
        found = None if release is None else release.get("version")
        fail(f"{metainfo}: the newest release is {found}; the build is {version}")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source-dir", "--build-dir", "--program", "--version", "--deb-version"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    check_manual(args.source_dir, args.build_dir, args.program)
    check_copyright(args.source_dir, args.build_dir)
    check_versions(args.source_dir, args.build_dir, args.version, args.deb_version)
    print("documents: manual page, copyright, changelog and metainfo agree")


if __name__ == "__main__":
    main()
