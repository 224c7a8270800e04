#!/usr/bin/env python3
"""Writes the comic hit burst frames into texture2: three burst shapes boom_bg_0..2 (a spiky
star, a cloud puff, a jagged explosion) with their dark outlines boom_ol_0..2 on the same canvas,
and nine hit words boom_txt_0..8.

The burst pops up at full size over the rock and over a hurt leg; any word can land on any burst,
so the words are drawn to read on all three: red letters, a thick dark outline and a dark drop
shadow. The letters are built from stroked skeleton paths (no font), so the art looks the same
wherever it is rendered.

Run: python3 assets/art/tools/gen_boom.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_rock_lib as L  # noqa: E402
from gen_rock_lib import f  # noqa: E402

BW, BH = 112, 96   # burst canvas
OUTLINE = 3.0
INK = L.INK

YELLOW = "#fad232"
ORANGE = "#f4690b"
RED_DARK = "#a3000d"
RED_LIGHT = "#ea1d2c"


def outline_path(d, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"%s/>\n' % (d, INK, f(OUTLINE), extra))


# -- 0: spiky star -----------------------------------------------------------------------------
def star_burst():
    rng = L.Rng(7)
    cx, cy = BW / 2.0, BH / 2.0
    n = 14
    pts_ = []
    for i in range(2 * n):
        a = -math.pi / 2 + math.pi * i / n + rng.uniform(-0.05, 0.05)
        if i % 2 == 0:
            r = (50 if (i // 2) % 2 == 0 else 44) + rng.uniform(-2, 0)
        else:
            r = 32 + rng.uniform(-1.5, 1.5)
        pts_.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.84))
    d = L.poly_d(pts_)
    inner = [(cx + (x - cx) * 0.7, cy + (y - cy) * 0.7) for x, y in pts_]
    core = [(cx + (x - cx) * 0.45, cy + (y - cy) * 0.45) for x, y in pts_]
    bg = '<path d="%s" fill="%s"/>\n' % (d, YELLOW)
    bg += '<path d="%s" fill="#ffe57a"/>\n' % L.poly_d(inner)
    bg += '<path d="%s" fill="#fff4bf"/>\n' % L.poly_d(core)
    ol = outline_path(d)
    return bg, ol, pts_


# -- 1: cloud puff -----------------------------------------------------------------------------
def circle_union_d(circles, centre):
    """Outline of a ring of overlapping circles, as arcs between neighbours' outer crossings."""
    n = len(circles)
    cross = []
    for i in range(n):
        (x1, y1, r1), (x2, y2, r2) = circles[i], circles[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        d = math.hypot(dx, dy)
        a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
        h = math.sqrt(max(r1 * r1 - a * a, 0.0))
        mx, my = x1 + dx * a / d, y1 + dy * a / d
        p = (mx + dy * h / d, my - dx * h / d)
        q = (mx - dy * h / d, my + dx * h / d)
        far = p if math.hypot(p[0] - centre[0], p[1] - centre[1]) > \
            math.hypot(q[0] - centre[0], q[1] - centre[1]) else q
        cross.append(far)
    d = "M%s,%s" % (f(cross[-1][0]), f(cross[-1][1]))
    for i in range(n):
        x, y, r = circles[i]
        start, end = cross[i - 1], cross[i]
        a0 = math.atan2(start[1] - y, start[0] - x)
        a1 = math.atan2(end[1] - y, end[0] - x)
        span = (a1 - a0) % (2 * math.pi)  # clockwise on screen
        large = 1 if span > math.pi else 0
        d += " A%s,%s 0 %d 1 %s,%s" % (f(r), f(r), large, f(end[0]), f(end[1]))
    return d + "Z"


def cloud_burst():
    rng = L.Rng(11)
    cx, cy = BW / 2.0, BH / 2.0 - 3
    n = 11
    circles = []
    for i in range(n):
        a = -math.pi / 2 + 2 * math.pi * i / n
        r = rng.uniform(13.5, 17)
        circles.append((cx + math.cos(a) * 34, cy + math.sin(a) * 24, r))
    d = circle_union_d(circles, (cx, cy))
    # grey rim along the bottom: the cloud minus itself moved up, clipped to the cloud
    bg = '<defs><clipPath id="cloud"><path d="%s"/></clipPath></defs>\n' % d
    bg += '<path d="%s" fill="#ffffff"/>\n' % d
    bg += ('<g clip-path="url(#cloud)"><path d="M-10,-10 H%d V%d H-10Z %s" fill="#dfe3ea" '
           'fill-rule="evenodd"/></g>\n' % (BW + 10, BH + 10, shift_d(d, 0, -6)))
    ol = outline_path(d)
    return bg, ol


def shift_d(d, dx, dy):
    """Moves absolute M / A / L path data by (dx, dy) (arc radii and flags stay)."""
    out, tokens = [], d.replace("Z", " Z ").split()
    for tok in tokens:
        if tok[0] in "ML" and "," in tok:
            x, y = tok[1:].split(",")
            out.append("%s%s,%s" % (tok[0], f(float(x) + dx), f(float(y) + dy)))
        elif "," in tok and tok[0] not in "A":
            x, y = tok.split(",")
            out.append("%s,%s" % (f(float(x) + dx), f(float(y) + dy)))
        else:
            out.append(tok)
    return " ".join(out)


# -- 2: jagged explosion -----------------------------------------------------------------------
def blast_burst():
    rng = L.Rng(23)
    cx, cy = BW / 2.0, BH / 2.0
    n = 13
    pts_ = []
    a = -math.pi / 2
    steps = [rng.uniform(0.8, 1.2) for _ in range(2 * n)]
    total = sum(steps)
    for i in range(2 * n):
        if i % 2 == 0:
            r = rng.uniform(40, 51)
        else:
            r = rng.uniform(27, 33)
        pts_.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.86))
        a += 2 * math.pi * steps[i] / total
    d = L.poly_d(pts_)
    inner = []
    for k, (x, y) in enumerate(pts_):
        s = 0.66 + (0.06 if k % 2 == 0 else 0.0) + rng.uniform(-0.04, 0.04)
        inner.append((cx + (x - cx) * s, cy + (y - cy) * s))
    core = [(cx + (x - cx) * 0.62, cy + (y - cy) * 0.55) for x, y in inner]
    bg = '<path d="%s" fill="%s"/>\n' % (d, ORANGE)
    bg += '<path d="%s" fill="%s"/>\n' % (L.smooth_closed_d(inner, 0.35), YELLOW)
    bg += '<path d="%s" fill="#fff4bf"/>\n' % L.smooth_closed_d(core, 0.6)
    ol = outline_path(d)
    return bg, ol


def check_inside(points, name, w, h):
    x0, y0, x1, y1 = L.bbox(points)
    m = 2 + OUTLINE / 2
    if x0 < m or y0 < m or x1 > w - m or y1 > h - m:
        raise SystemExit("gen_boom: %s leaves the canvas margin" % name)


# -- hit words ---------------------------------------------------------------------------------
# Skeleton glyphs on a 10-unit cap height, y down; (advance width, path data).
GLYPHS = {
    "A": (7.0, "M0,10 L3.5,0 L7,10 M1.6,6.4 H5.4"),
    "B": (6.0, "M0,10 V0 H3.1 A2.5,2.5 0 0 1 3.1,5 H0 M0,5 H3.5 A2.5,2.5 0 0 1 3.5,10 Z"),
    "C": (6.2, "M6.2,2 A3.6,5 0 1 0 6.2,8"),
    "D": (6.2, "M0,0 V10 H2.2 A4,5 0 0 0 2.2,0 Z"),
    "H": (6.2, "M0,0 V10 M6.2,0 V10 M0,5 H6.2"),
    "K": (6.0, "M0,0 V10 M6,0 L0.4,6.2 M2.4,4.2 L6,10"),
    "M": (8.0, "M0,10 V0 L4,6 L8,0 V10"),
    "N": (6.4, "M0,10 V0 L6.4,10 V0"),
    "O": (7.2, "M3.6,0 A3.6,5 0 1 0 3.6,10 A3.6,5 0 1 0 3.6,0 Z"),
    "P": (6.0, "M0,10 V0 H3 A2.8,2.8 0 0 1 3,5.6 H0"),
    "R": (6.2, "M0,10 V0 H3 A2.8,2.8 0 0 1 3,5.6 H0 M2.6,5.6 L6.2,10"),
    "S": (6.0, "M5.8,1.6 C4.8,0 0.6,-0.5 0.4,2.6 C0.2,5 5.8,4.6 5.8,7.5 C5.8,10.6 1,10.4 0,8.4"),
    "T": (6.6, "M0,0 H6.6 M3.3,0 V10"),
    "U": (6.2, "M0,0 V6.6 A3.1,3.4 0 0 0 6.2,6.6 V0"),
    "W": (9.4, "M0,0 L2.2,10 L4.7,3.2 L7.2,10 L9.4,0"),
    "!": (1.4, "M0.7,0 V6.2 M0.7,9.7 V9.75"),
}
SPACING = 3.5      # units between letters (the strokes themselves are SW wide)
SW = 3.0           # letter stroke, units
WORD_OL = 2.0      # outline on each side of the letter stroke, points
SHADOW = (1.6, 2.2)

WORDS = ["POW!", "BAM!", "BOOM!", "WHAM!", "KAPOW!", "CRACK!", "SMASH!", "THUD!", "BONK!"]


def word_svg(index, word):
    rng = L.Rng(300 + index)
    cap = 20.0 if len(word) <= 4 else (17.5 if len(word) == 5 else 15.0)
    sc = cap / 10.0
    # letter placements in units: x offset, bounce, tilt
    layout, x = [], 0.0
    for k, ch in enumerate(word):
        w, d = GLYPHS[ch]
        bounce = (-0.6 if k % 2 else 0.5) + rng.uniform(-0.3, 0.3)
        tilt = rng.uniform(-7, 7)
        layout.append((x, bounce, tilt, w, d))
        x += w + SPACING
    total_w = x - SPACING
    grow = 0.04  # later letters a little bigger, as if shouted
    word_tilt = -7 if index % 2 == 0 else 6
    # placement in points, before the word's own tilt, centred on (0, 0)
    placed = []
    for k, (lx, bounce, tilt, w, d) in enumerate(layout):
        s = sc * (1 + grow * (k - (len(word) - 1) / 2.0))
        px = (lx + w / 2.0 - total_w / 2.0) * sc
        py = bounce * sc
        placed.append((px, py, tilt, s, w, d))
    # extent: rotate each glyph box's corners, pad with the strokes and the shadow
    pad = SW * sc / 2 + WORD_OL
    corners = []
    for px, py, tilt, s, w, d in placed:
        for ux, uy in ((-w / 2, -5), (w / 2, -5), (w / 2, 5), (-w / 2, 5)):
            q = L.rotate_pt((px + ux * s, py + uy * s), (px, py), tilt)
            corners.append(L.rotate_pt(q, (0, 0), word_tilt))
    x0, y0, x1, y1 = L.bbox(corners)
    x0, y0 = x0 - pad - 2, y0 - pad - 2
    x1, y1 = x1 + pad + SHADOW[0] + 2, y1 + pad + SHADOW[1] + 2
    cw, ch = int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))
    cw += cw % 2
    ch += ch % 2
    ox = cw / 2.0 - (x0 + x1) / 2.0
    oy = ch / 2.0 - (y0 + y1) / 2.0

    def letters(color, width_pt, extra=""):
        s_ = ""
        for px, py, tilt, s, w, d in placed:
            s_ += ('<path d="%s" transform="translate(%s %s) rotate(%s) scale(%s) '
                   'translate(%s -5)" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round" stroke-linejoin="round"%s/>\n'
                   % (d, f(px), f(py), f(tilt), f(s), f(-w / 2.0), color, f(width_pt / s), extra))
        return s_

    stroke_pt = SW * sc
    body = '<g transform="translate(%s %s) rotate(%s)">\n' % (f(ox), f(oy), f(word_tilt))
    body += '<g transform="translate(%s %s)">\n%s</g>\n' % (
        f(SHADOW[0]), f(SHADOW[1]), letters(INK, stroke_pt + 2 * WORD_OL))
    body += letters(INK, stroke_pt + 2 * WORD_OL)
    # two reds: the darker one shows as a bevel along the lower edges
    body += letters(RED_DARK, stroke_pt)
    body += '<g transform="translate(-0.5 -0.9)">\n%s</g>\n' % letters(RED_LIGHT, stroke_pt * 0.78)
    body += "</g>\n"
    return L.svg_doc(cw, ch, body), (cw, ch)


def main():
    out = L.art_dir("texture2")
    sbg, sol, spts = star_burst()
    check_inside(spts, "boom_bg_0", BW, BH)
    cbg, col = cloud_burst()
    xbg, xol = blast_burst()
    for n, (bg, ol) in enumerate(((sbg, sol), (cbg, col), (xbg, xol))):
        L.write(os.path.join(out, "boom_bg_%d.svg" % n), L.svg_doc(BW, BH, bg))
        L.write(os.path.join(out, "boom_ol_%d.svg" % n), L.svg_doc(BW, BH, ol))
    for m, word in enumerate(WORDS):
        svg, _ = word_svg(m, word)
        L.write(os.path.join(out, "boom_txt_%d.svg" % m), svg)


if __name__ == "__main__":
    main()
