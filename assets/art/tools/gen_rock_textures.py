#!/usr/bin/env python3
"""The 25 rock surface textures rock_texture_0..24 (sheet texture1).

Each is an opaque 96 x 96 square drawn in its own colours: the rock shows it as is once the type
is unlocked and colours it black (a silhouette) while it is locked, so every pixel inside the
rock's shape must be opaque. Only the middle of the square shows through the rock's shape (about
x 6..90, y 13..83), so each type's telling detail sits there.

gen_rock.py calls texture_parts() for the share pictures too. Run this file alone to rewrite
just the textures: python3 assets/art/tools/gen_rock_textures.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_rock_lib as L  # noqa: E402
from gen_rock_lib import f  # noqa: E402

SIZE = 96
C = SIZE / 2.0
INK = L.INK


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>\n' % (
        f(x), f(y), f(w), f(h), r, fill, (" " + extra) if extra else "")


def circ(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>\n' % (
        f(cx), f(cy), f(r), fill, (" " + extra) if extra else "")


def ell(cx, cy, rx, ry, fill, rot=0, extra=""):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>\n' % (
        f(cx), f(cy), f(rx), f(ry), fill, t, (" " + extra) if extra else "")


def path(d, fill, extra=""):
    return '<path d="%s" fill="%s"%s/>\n' % (d, fill, (" " + extra) if extra else "")


def stroke(d, color, width, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>\n' % (d, color, f(width), (" " + extra) if extra else ""))


def background(color):
    return rect(0, 0, SIZE, SIZE, color)


def scatter(rng, count, min_gap, r_of, area=(0, 0, SIZE, SIZE), tries=4000):
    """Points spread over an area, each keeping min_gap plus both radii from the others."""
    out = []
    x0, y0, x1, y1 = area
    k = 0
    while len(out) < count and k < tries:
        k += 1
        r = r_of()
        p = (rng.uniform(x0, x1), rng.uniform(y0, y1))
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) > r + qr + min_gap for q, qr in out):
            out.append((p, r))
    return out


def mottle(rng, colors, count, rmin, rmax, opacity=1.0):
    s = ""
    for _ in range(count):
        cx, cy = rng.uniform(-4, SIZE + 4), rng.uniform(-4, SIZE + 4)
        r = rng.uniform(rmin, rmax)
        extra = 'fill-opacity="%s"' % f(opacity) if opacity < 1 else ""
        s += path(L.blob_d(cx, cy, r, r * rng.uniform(0.6, 1.0), 7, 0.3, rng,
                           rng.uniform(0, 6.28)), rng.pick(colors), extra)
    return s


# -- 0 GRAPHITE: dark, smooth pencil-lead grey with a soft metallic sheen -----------------------
def t_graphite(rng, P):
    s = background("#4a4e55")
    s += path("M-5,30 C20,22 50,40 101,18 V46 C60,60 30,44 -5,58Z", "#545961")
    s += path("M-5,62 C30,50 62,70 101,56 V72 C70,82 30,66 -5,80Z", "#42464c")
    for y0, w, c, o in ((24, 5, "#8c939c", 0.55), (34, 2, "#b3bac2", 0.6),
                        (58, 4, "#7d848d", 0.45), (66, 1.6, "#a6adb6", 0.5)):
        s += stroke("M8,%s C30,%s 60,%s 90,%s" % (f(y0 + 12), f(y0 - 2), f(y0 + 6), f(y0 - 8)),
                    c, w, 'stroke-opacity="%s"' % f(o))
    for x, y in ((28, 46), (64, 40), (50, 74)):
        s += stroke("M%s,%s l8,-2" % (f(x), f(y)), "#383b40", 1.2)
    s += path(L.sparkle_d(67, 27, 4.5), "#e6ebf0", 'fill-opacity="0.8"')
    return "", s


# -- 1 MOONSTONE: pale blue-white moon rock with craters and a pearly shimmer -------------------
def t_moonstone(rng, P):
    defs = ('<radialGradient id="%sglow" cx="0.38" cy="0.35" r="0.6">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dbe3ee"/>'
            '</radialGradient>\n' % P)
    s = rect(0, 0, SIZE, SIZE, "url(#%sglow)" % P)
    s += path("M-5,40 C25,28 50,52 101,30 V44 C60,62 30,42 -5,56Z", "#c7dbf5",
              'fill-opacity="0.55"')
    s += path("M-5,64 C30,58 60,72 101,60 V66 C62,78 28,66 -5,72Z", "#e3d6f5",
              'fill-opacity="0.6"')
    craters = [(30, 34, 9), (62, 56, 11), (66, 26, 5.5), (24, 64, 6), (46, 76, 4),
               (80, 42, 4.5), (44, 50, 3), (14, 46, 3.5)]
    for cx, cy, r in craters:
        s += circ(cx, cy, r, "#c3cddb")
        s += path("M%s,%s A%s,%s 0 0 0 %s,%s A%s,%s 0 0 1 %s,%sZ" % (
            f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r * 0.75),
            f(cx - r), f(cy)), "#aebbcc")
        s += circ(cx, cy, r, "none", 'stroke="#9eabbd" stroke-width="1.2"')
        s += path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
            f(cx - r * 0.8), f(cy + r * 0.6), f(r), f(r), f(cx + r * 0.6), f(cy - r * 0.8)),
            "none", 'stroke="#f4f7fb" stroke-width="1.2" stroke-linecap="round"')
    s += path(L.sparkle_d(50, 20, 4), "#ffffff")
    s += path(L.sparkle_d(82, 70, 3), "#ffffff")
    return defs, s


# -- 2 PUMICE: light, airy volcanic froth full of holes ------------------------------------------
def t_pumice(rng, P):
    s = background("#dcd3c2")
    s += mottle(rng, ["#d2c8b5", "#e4dccd"], 14, 8, 16)
    holes = scatter(rng, 75, 1.0, lambda: rng.uniform(1.3, 5.2))
    for (cx, cy), r in holes:
        ry = r * rng.uniform(0.7, 1.0)
        rot = rng.uniform(-30, 30)
        s += ell(cx, cy + 0.6, r + 0.6, ry + 0.6, "#eee7da", rot)
        s += ell(cx, cy, r, ry, "#8f8573", rot)
        s += ell(cx + r * 0.15, cy + ry * 0.25, r * 0.65, ry * 0.55, "#6f6656", rot)
    return "", s


# -- 3 DACITE: grey volcanic rock speckled with white and black crystals ------------------------
def t_dacite(rng, P):
    s = background("#8d9095")
    s += mottle(rng, ["#808388", "#9a9da2", "#878a8f"], 16, 7, 14)
    for _ in range(60):
        cx, cy = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        w, h = rng.uniform(3, 7), rng.uniform(1.8, 3.4)
        s += rect(cx - w / 2, cy - h / 2, w, h, rng.pick(["#eeece6", "#dcdad3", "#f7f5ef"]),
                  0.4, 'transform="rotate(%s %s %s)"' % (f(rng.uniform(0, 180)), f(cx), f(cy)))
    for _ in range(48):
        cx, cy = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        r = rng.uniform(0.8, 2.0)
        s += path(L.smooth_closed_d(L.blob_points(cx, cy, r, r * 0.7, 4, 0.3, rng,
                                                  rng.uniform(0, 3))),
                  rng.pick(["#2e2f32", "#3b3c40"]))
    return "", s


# -- 4 TANZANITE: violet-blue gem cut into facets ------------------------------------------------
def t_tanzanite(rng, P):
    s = background("#4b45b8")
    step = 16
    grid = {}
    for i in range(-1, 8):
        for j in range(-1, 8):
            jx = rng.uniform(-4.5, 4.5) if 0 < i < 7 else 0
            jy = rng.uniform(-4.5, 4.5) if 0 < j < 7 else 0
            grid[(i, j)] = (i * step + (j % 2) * 8 + jx - 8, j * step + jy)
    shades = ["#3a36a0", "#4d47c0", "#5f55d2", "#7565e0", "#2d2a86", "#8a7cec", "#6a4fc8",
              "#5a3fae"]
    for i in range(-1, 7):
        for j in range(-1, 7):
            a, b = grid[(i, j)], grid[(i + 1, j)]
            c, d = grid[(i, j + 1)], grid[(i + 1, j + 1)]
            if j % 2 == 0:
                tris = [(a, b, c), (b, d, c)]
            else:
                tris = [(a, b, d), (a, d, c)]
            for t in tris:
                s += path(L.poly_d(t), rng.pick(shades),
                          'stroke="#b9b0ff" stroke-width="0.7" stroke-opacity="0.55" '
                          'stroke-linejoin="round"')
    s += path("M14,20 L40,14 L30,34Z", "#c9c2ff", 'fill-opacity="0.5"')
    s += path("M58,60 L78,52 L74,70Z", "#c9c2ff", 'fill-opacity="0.35"')
    s += path(L.sparkle_d(34, 26, 6), "#ffffff")
    s += path(L.sparkle_d(70, 62, 4), "#ffffff", 'fill-opacity="0.9"')
    return "", s


# -- 5 SARDONYX: bands of red-brown, cream and near-black ----------------------------------------
def t_sardonyx(rng, P):
    colors = ["#3a2320", "#a9432c", "#f0e3cc", "#c8693a", "#6e2a1f", "#efdcc0", "#a9432c",
              "#3a2320", "#d9884f", "#f0e3cc", "#8c3524", "#3a2320", "#c8693a", "#f0e3cc"]
    s = background(colors[0])
    y = -14.0
    for k, c in enumerate(colors):
        amp = rng.uniform(2.5, 5)
        ph = rng.uniform(0, 6.28)
        top = []
        for i in range(0, 13):
            x = -8 + i * 9.333
            top.append((x, y + amp * math.sin(ph + x / 14.0) + x * 0.18))
        d = L.smooth_open_d(top) + " L104,130 L-8,130Z"
        s += path(d, c)
        y += rng.uniform(6, 10)
    return "", s


# -- 6 UNICORITE: pastel rainbow with sparkles and a golden spiral horn -------------------------
def t_unicorite(rng, P):
    bands = ["#ffb3d1", "#ffd2a8", "#fff3b0", "#c8f5c0", "#a8e8ff", "#c9b8ff", "#ffb3d1",
             "#ffd2a8", "#fff3b0"]
    s = background(bands[0])
    for k, c in enumerate(bands):
        o = -40 + k * 17
        s += path("M%s,-10 L%s,-10 L%s,110 L%s,110Z" % (
            f(o), f(o + 17.5), f(o + 17.5 + 45), f(o + 45)), c)
    # horn: a cone with spiral ridges, pointing up and to the right
    horn = "M34,74 L66,28 L46,78Z"
    s += path(horn, "#ffe27a", 'stroke="#d9a52a" stroke-width="1.4" stroke-linejoin="round"')
    for t in (0.22, 0.42, 0.6, 0.76, 0.88):
        ax, ay = 34 + (66 - 34) * t, 74 + (28 - 74) * t
        bx, by = 46 + (66 - 46) * t, 78 + (28 - 78) * t
        s += stroke("M%s,%s Q%s,%s %s,%s" % (f(ax), f(ay), f((ax + bx) / 2 + 2),
                                            f((ay + by) / 2 + 3.5), f(bx), f(by)),
                    "#d9a52a", 1.3)
    s += path("M37,72 L60,38 L41,73Z", "#fff6c8", 'fill-opacity="0.7"')
    for cx, cy, r in ((20, 30, 6), (74, 64, 7), (78, 30, 4), (20, 66, 4), (50, 18, 3.5),
                      (58, 80, 3.5), (86, 48, 3)):
        s += path(L.sparkle_d(cx, cy, r), "#ffffff")
    for cx, cy in ((30, 50), (66, 48), (40, 22), (84, 78), (12, 44)):
        s += circ(cx, cy, 1.3, "#ffffff")
    return "", s


# -- 7 POPCORNITE: a heap of buttery popcorn on a red-and-white striped box ----------------------
def popcorn(rng, cx, cy, r, P):
    s = ""
    puffs = []
    n = rng.integer(4, 6)
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.3, 0.3)
        d = r * rng.uniform(0.45, 0.6)
        puffs.append((cx + math.cos(a) * d, cy + math.sin(a) * d, r * rng.uniform(0.45, 0.6)))
    puffs.append((cx, cy, r * 0.55))
    for x, y, pr in puffs:
        s += circ(x, y, pr + 0.8, "#b98a3e")
    for x, y, pr in puffs:
        s += circ(x, y, pr, "#fff4d6")
    for x, y, pr in puffs:
        s += circ(x + pr * 0.25, y + pr * 0.3, pr * 0.55, "#f6dd9c")
    s += circ(cx + r * 0.1, cy + r * 0.15, r * 0.28, "#f5c238")
    for x, y, pr in puffs[:2]:
        s += circ(x - pr * 0.3, y - pr * 0.35, pr * 0.25, "#ffffff")
    return s


def t_popcornite(rng, P):
    s = background("#ffffff")
    for k in range(-1, 9):
        x = k * 13
        s += path("M%s,-5 L%s,-5 L%s,101 L%s,101Z" % (f(x), f(x + 6.5), f(x + 3.5), f(x - 3)),
                  "#cf0010")
    spots = scatter(rng, 34, -2.5, lambda: rng.uniform(7, 10), area=(-2, -2, 98, 76))
    spots.sort(key=lambda q: q[0][1])
    for (cx, cy), r in spots:
        s += popcorn(rng, cx, cy, r, P)
    return "", s


# -- 8 SPECTROLITE: dark stone flashing blue, green, gold and orange ----------------------------
def t_spectrolite(rng, P):
    s = background("#283039")
    flash = ["#1f7bd6", "#27b6c9", "#3ccf8e", "#9bd43a", "#f2c12e", "#f07a2a", "#2f59d0"]
    for k in range(30):
        cx, cy = rng.uniform(0, SIZE), rng.uniform(4, SIZE - 4)
        ln, w = rng.uniform(22, 40), rng.uniform(6, 13)
        a = math.radians(-28 + rng.uniform(-10, 10))
        ux, uy = math.cos(a), math.sin(a)
        nx, ny = -uy, ux
        pts_ = [(cx - ux * ln / 2, cy - uy * ln / 2),
                (cx + nx * w / 2 + ux * rng.uniform(-4, 4), cy + ny * w / 2 + uy * rng.uniform(-4, 4)),
                (cx + ux * ln / 2, cy + uy * ln / 2),
                (cx - nx * w / 2 + ux * rng.uniform(-4, 4), cy - ny * w / 2 + uy * rng.uniform(-4, 4))]
        s += path(L.poly_d(pts_), flash[k % len(flash)],
                  'fill-opacity="%s"' % f(rng.uniform(0.7, 0.95)))
    for _ in range(6):
        x, y = rng.uniform(10, 86), rng.uniform(14, 82)
        s += stroke("M%s,%s l%s,%s" % (f(x), f(y), f(10), f(-5)), "#e8fbff", 1.0,
                    'stroke-opacity="0.8"')
    s += path(L.sparkle_d(60, 30, 4), "#ffffff")
    return "", s


# -- 9 NEWTONITE: apples falling on a green meadow ----------------------------------------------
def apple(cx, cy, r, rot):
    s = '<g transform="rotate(%s %s %s)">\n' % (f(rot), f(cx), f(cy))
    s += path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%sZ" % (
        f(cx), f(cy - r * 0.7),
        f(cx + r * 0.6), f(cy - r * 1.15), f(cx + r * 1.15), f(cy - r * 0.5), f(cx + r * 0.95),
        f(cy + r * 0.35),
        f(cx + r * 0.75), f(cy + r * 1.05), f(cx + r * 0.25), f(cy + r * 1.0), f(cx),
        f(cy + r * 0.85),
        f(cx - r * 0.25), f(cy + r * 1.0), f(cx - r * 1.7), f(cy + r * 0.9), f(cx),
        f(cy - r * 0.7)), "#e0302b", 'stroke="%s" stroke-width="1.3"' % INK)
    s += ell(cx - r * 0.45, cy - r * 0.15, r * 0.2, r * 0.32, "#ff8a78", -20)
    s += stroke("M%s,%s Q%s,%s %s,%s" % (f(cx), f(cy - r * 0.65), f(cx + r * 0.1),
                                        f(cy - r * 1.1), f(cx + r * 0.3), f(cy - r * 1.3)),
                "#6b3d1e", 1.6)
    s += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
        f(cx + r * 0.2), f(cy - r * 1.0), f(cx + r * 0.7), f(cy - r * 1.5), f(cx + r * 1.1),
        f(cy - r * 1.05), f(cx + r * 0.6), f(cy - r * 0.75), f(cx + r * 0.2), f(cy - r * 1.0)),
        "#3f9d32", 'stroke="%s" stroke-width="1"' % INK)
    return s + "</g>\n"


def t_newtonite(rng, P):
    s = background("#a9d96b")
    s += mottle(rng, ["#9ccf5e", "#b6e27c"], 14, 8, 14)
    for x, y in ((10, 20), (30, 60), (70, 18), (84, 76), (52, 86), (14, 84), (60, 52)):
        s += stroke("M%s,%s l-2,-4 M%s,%s l0,-5 M%s,%s l2,-4" % (
            f(x), f(y), f(x + 3), f(y), f(x + 6), f(y)), "#6fae3c", 1.2)
    for cx, cy, r, rot in ((30, 32, 10, -12), (66, 40, 11, 10), (40, 66, 9.5, 18),
                           (74, 72, 8, -8), (14, 52, 7, 5)):
        for dx, ln in ((-4, 4), (0, 7), (4, 4)):
            s += stroke("M%s,%s v-%s" % (f(cx + dx), f(cy - r * 1.5), f(ln)), "#ffffff", 1.3,
                        'stroke-opacity="0.7"')
        s += apple(cx, cy, r, rot)
    return "", s


# -- 10 ZOMBIENITE: sickly green hide with stitches, a bandage and an undead face -----------------
def t_zombienite(rng, P):
    s = background("#8db36a")
    s += mottle(rng, ["#7da25a", "#a0c47c", "#849f5a"], 16, 6, 13)
    s += circ(22, 70, 5, "#6d8f4c")
    s += circ(76, 22, 4, "#6d8f4c")
    # eyes: one wide and staring, one small and droopy
    s += ell(34, 38, 11, 12, "#f6f4d2", 0, 'stroke="%s" stroke-width="1.6"' % INK)
    s += circ(37, 41, 4, "#c43b2e")
    s += circ(37, 41, 2, INK)
    s += path("M55,38 C58,30 72,30 74,38 C70,46 59,46 55,38Z", "#f6f4d2",
              'stroke="%s" stroke-width="1.6"' % INK)
    s += circ(66, 39, 2.4, INK)
    s += stroke("M54,31 C60,26 70,26 76,31", INK, 2.2)
    s += stroke("M22,24 L44,27", INK, 2.2)
    # mouth with crooked teeth
    s += path("M26,60 C38,54 60,54 72,62 C62,72 36,72 26,60Z", "#3a2a2a",
              'stroke="%s" stroke-width="1.6"' % INK)
    for x, w, down in ((34, 5, True), (41, 5, True), (50, 6, True), (58, 5, True),
                       (40, 5, False), (55, 6, False)):
        if down:
            s += rect(x, 57.5, w, 5, "#efe8b8", 0.8, 'stroke="%s" stroke-width="0.8"' % INK)
        else:
            s += rect(x, 64, w, 4, "#efe8b8", 0.8, 'stroke="%s" stroke-width="0.8"' % INK)
    # stitched scar and a bandage
    s += stroke("M64,14 L86,26", "#4a3527", 1.6)
    for k in range(5):
        x, y = 66 + k * 4.4, 15 + k * 2.4
        s += stroke("M%s,%s l2.6,-4.4" % (f(x - 1.3), f(y + 2.2)), "#4a3527", 1.3)
    s += rect(8, 57, 22, 8, "#eee6d2", 1.5, 'transform="rotate(-35 19 61)" stroke="#bfb49a" '
              'stroke-width="1"')
    s += rect(15, 50, 8, 22, "#e6dcc4", 1.5, 'transform="rotate(-35 19 61)" stroke="#bfb49a" '
              'stroke-width="1"')
    s += circ(17, 59, 0.7, "#bfb49a") + circ(21, 63, 0.7, "#bfb49a")
    s += circ(80, 56, 3.5, "#5f7d42")
    s += circ(80, 56, 1.6, "#a53c32")
    return "", s


# -- 11 FOCUSITE: a camera lens with its iris closing, framed by focus marks --------------------
def t_focusite(rng, P):
    s = background("#2e3237")
    s += circ(C, C, 38, "#1d2024")
    s += circ(C, C, 35, "#454b53")
    for k in range(36):
        a = 2 * math.pi * k / 36
        s += stroke("M%s,%s L%s,%s" % (f(C + math.cos(a) * 33), f(C + math.sin(a) * 33),
                                       f(C + math.cos(a) * 35.5), f(C + math.sin(a) * 35.5)),
                    "#2a2e33", 1.2)
    s += circ(C, C, 30, "#15181b")
    blades = 6
    hole = 10.5
    for k in range(blades):
        a0 = 2 * math.pi * k / blades
        a1 = a0 + 2 * math.pi / blades
        p0 = (C + math.cos(a0) * hole, C + math.sin(a0) * hole)
        p1 = (C + math.cos(a1) * hole, C + math.sin(a1) * hole)
        q1 = (C + math.cos(a1 + 0.35) * 31, C + math.sin(a1 + 0.35) * 31)
        q0 = (C + math.cos(a0 + 0.35) * 31, C + math.sin(a0 + 0.35) * 31)
        s += path(L.poly_d([p0, p1, q1, q0]), "#5d656f" if k % 2 else "#6c7580",
                  'stroke="#1d2024" stroke-width="1"')
    s += circ(C, C, 30, "none", 'stroke="#0e1012" stroke-width="1.5"')
    hexa = [(C + math.cos(2 * math.pi * k / 6) * hole, C + math.sin(2 * math.pi * k / 6) * hole)
            for k in range(6)]
    s += path(L.poly_d(hexa), "#28346a")
    s += circ(C - 2, C - 2, 4, "#4e63b8")
    s += path("M%s,%s A28,28 0 0 1 %s,%s" % (f(C - 26), f(C - 8), f(C - 8), f(C - 26)), "none",
              'stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"')
    s += circ(C + 14, C + 16, 2, "#ffffff", 'fill-opacity="0.6"')
    # focus scale marks on the barrel, and the red focus dot
    for k in range(-4, 5):
        a = math.radians(-90 + k * 11)
        r1 = 35.5 if k % 2 else 33
        s += stroke("M%s,%s L%s,%s" % (f(C + math.cos(a) * 37.5), f(C + math.sin(a) * 37.5),
                                       f(C + math.cos(a) * r1), f(C + math.sin(a) * r1)),
                    "#fad232", 1.4)
    s += circ(C, C - 31.5, 1.6, "#e0302b")
    return "", s


# -- 12 ZOICITE: green stone studded with pink-red crystals and black flecks --------------------
def t_zoicite(rng, P):
    s = background("#4f8a3b")
    s += mottle(rng, ["#427a31", "#5f9c49", "#3a6c2b", "#6aa852"], 22, 6, 14)
    gems = scatter(rng, 9, 4, lambda: rng.uniform(5, 9), area=(6, 10, 90, 86))
    for (cx, cy), r in gems:
        pts6 = L.blob_points(cx, cy, r, r * 0.85, 6, 0.18, rng, rng.uniform(0, 1))
        s += path(L.poly_d(pts6), "#c8245a", 'stroke="#7e1236" stroke-width="1.2" '
                  'stroke-linejoin="round"')
        inner = [(cx + (x - cx) * 0.5, cy + (y - cy) * 0.5 - 0.5) for x, y in pts6]
        s += path(L.poly_d(inner), "#e8528a")
        s += path(L.poly_d([pts6[3], pts6[4], inner[4], inner[3]]), "#f48ab0",
                  'fill-opacity="0.8"')
    for _ in range(30):
        cx, cy = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        r = rng.uniform(0.8, 2)
        s += path(L.smooth_closed_d(L.blob_points(cx, cy, r, r * 0.6, 4, 0.3, rng,
                                                  rng.uniform(0, 3))), "#1c2617")
    return "", s


# -- 13 BRICKSILITE: a red brick wall with pale mortar -------------------------------------------
def t_bricksilite(rng, P):
    s = background("#d8cfc0")
    bh, bw, gap = 11.0, 22.0, 2.2
    bricks = ["#b5462e", "#a63d28", "#c25236", "#9c3a26", "#b84a30"]
    row = 0
    y = -4.0
    while y < SIZE:
        off = -bw / 2 if row % 2 else 0
        x = off - 4
        while x < SIZE:
            c = rng.pick(bricks)
            s += rect(x + gap / 2, y + gap / 2, bw - gap, bh - gap, c, 1.4)
            s += rect(x + gap / 2 + 1, y + gap / 2 + 0.8, bw - gap - 2, 2, "#d4694c", 1,
                      'fill-opacity="0.8"')
            s += rect(x + gap / 2 + 1, y + bh - gap / 2 - 2.6, bw - gap - 2, 1.8, "#7f2e1e", 0.9,
                      'fill-opacity="0.6"')
            if rng.chance(0.3):
                s += circ(x + rng.uniform(5, bw - 5), y + rng.uniform(4, bh - 4),
                          rng.uniform(0.7, 1.2), "#7f2e1e")
            x += bw
        y += bh
        row += 1
    return "", s


# -- 14 LIGHTITE: a glowing light bulb in a burst of bright rays ---------------------------------
def t_lightite(rng, P):
    defs = ('<radialGradient id="%sglow" cx="0.5" cy="0.45" r="0.55">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#fff6b8"/>'
            '<stop offset="1" stop-color="#ffe45c"/></radialGradient>\n' % P)
    s = background("#ffe45c")
    n = 16
    for k in range(n):
        if k % 2:
            continue
        a0 = 2 * math.pi * k / n
        a1 = 2 * math.pi * (k + 1) / n
        s += path("M%s,%s L%s,%s L%s,%sZ" % (f(C), f(C - 4), f(C + math.cos(a0) * 80),
                                          f(C - 4 + math.sin(a0) * 80), f(C + math.cos(a1) * 80),
                                          f(C - 4 + math.sin(a1) * 80)), "#fff3a3")
    s += circ(C, C - 4, 34, "url(#%sglow)" % P)
    # bulb
    s += path("M40,60 C40,52 30,48 30,38 C30,27 38,20 48,20 C58,20 66,27 66,38 "
              "C66,48 56,52 56,60Z", "#fffbe6", 'stroke="%s" stroke-width="1.8" '
              'stroke-linejoin="round"' % INK)
    s += path("M34,36 C34,29 39,25 45,24", "none",
              'stroke="#ffffff" stroke-width="3" stroke-linecap="round"')
    s += stroke("M42,56 L42,46 L45,42 L48,46 L51,42 L54,46 L54,56", "#f28a1c", 1.6)
    for k, y in enumerate((60, 64, 68)):
        s += rect(39.5 + k * 0.5, y, 17 - k, 4, "#a7acb3" if k % 2 else "#c3c8ce", 1.5,
                  'stroke="%s" stroke-width="1.2"' % INK)
    s += path("M44,72 L52,72 L50,75 L46,75Z", "#555a60", 'stroke="%s" stroke-width="1"' % INK)
    for a in (-150, -115, -65, -30, 0, 180):
        r = math.radians(a)
        x0, y0 = C + math.cos(r) * 24, 38 + math.sin(r) * 24
        x1, y1 = C + math.cos(r) * 32, 38 + math.sin(r) * 32
        s += stroke("M%s,%s L%s,%s" % (f(x0), f(y0), f(x1), f(y1)), "#f28a1c", 2.4)
    return defs, s


# -- 15 OBSIDIAN: black volcanic glass with curved glassy reflections ----------------------------
def t_obsidian(rng, P):
    s = background("#16131b")
    s += path("M-5,20 C20,10 50,30 101,8 V40 C60,55 30,34 -5,50Z", "#221d2a")
    s += path("M-5,64 C30,52 58,74 101,58 V80 C64,90 28,74 -5,86Z", "#1d1924")
    for cx, cy, r in ((30, 40, 22), (70, 62, 18), (62, 24, 12)):
        s += path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r), f(cy + 4), f(r), f(r * 0.8),
                                                f(cx + r * 0.7), f(cy - r * 0.45)), "none",
                  'stroke="#3a3046" stroke-width="3"')
    s += path("M14,30 C22,20 36,16 48,18 C38,20 26,26 18,36Z", "#ffffff", 'fill-opacity="0.7"')
    s += path("M56,70 C64,66 74,60 80,50 C78,60 70,68 60,73Z", "#ffffff", 'fill-opacity="0.45"')
    s += path("M20,60 C30,66 40,68 50,66", "none",
              'stroke="#7d64a8" stroke-opacity="0.6" stroke-width="2.5" stroke-linecap="round"')
    s += path("M60,30 C70,26 76,28 84,34", "none",
              'stroke="#7d64a8" stroke-opacity="0.5" stroke-width="2" stroke-linecap="round"')
    s += path("M40,44 L52,38 L48,50Z", "#2c2536")
    s += path(L.sparkle_d(46, 19, 4), "#ffffff")
    return "", s


# -- 16 HAMBURGERITE: bun, lettuce, tomato, cheese, patty and bun in layers ---------------------
def wave(y, amp, period, phase, x0=-6, x1=102, step=3.0):
    pts_ = []
    x = x0
    while x <= x1 + 0.01:
        pts_.append((x, y + amp * math.sin(phase + 2 * math.pi * x / period)))
        x += step
    return pts_


def t_hamburgerite(rng, P):
    s = background("#d48537")
    # top bun
    s += path("M-6,-6 H102 V36 C70,40 26,40 -6,36Z", "#dc8b3c")
    s += path("M8,22 C20,12 40,10 56,12 C40,14 22,18 12,28Z", "#f0b46a")
    for _ in range(12):
        x, y = rng.uniform(6, 90), rng.uniform(14, 32)
        s += ell(x, y, 2.2, 1.1, "#fff1cf", rng.uniform(-40, 40), 'stroke="#c98a44" '
                 'stroke-width="0.5"')
    # lettuce
    top = wave(36, 2.5, 12, 0.5)
    s += path(L.poly_d(top, False) + " L102,46 L-6,46Z", "#58b83a")
    s += path(L.poly_d(wave(43, 1.8, 10, 1.2), False) + " L102,48 L-6,48Z", "#3f9a2b")
    # tomato
    s += rect(-6, 45, 108, 7, "#e0402f")
    for x in range(4, 96, 14):
        s += ell(x, 48.5, 2.4, 1.4, "#f59a7a")
    # cheese with drips
    s += rect(-6, 51, 108, 5, "#f7c531")
    for x in (10, 34, 58, 80):
        s += path("M%s,55 L%s,63 Q%s,65 %s,63 L%s,55Z" % (f(x), f(x + 1), f(x + 3), f(x + 5),
                                                        f(x + 7)), "#f7c531")
    # patty
    s += path("M-6,56 H102 V71 C70,73 26,73 -6,71Z", "#6b3a22")
    s += rect(-6, 56, 108, 1.5, "#4f2a17")
    for _ in range(26):
        s += circ(rng.uniform(0, 96), rng.uniform(59, 69), rng.uniform(0.6, 1.3), "#4f2a17")
    for x in (12, 30, 48, 66, 84):
        s += stroke("M%s,60 l6,8" % f(x), "#3e2212", 1.8)
    # bottom bun
    s += path("M-6,71 C26,74 70,74 102,71 V102 H-6Z", "#d48537")
    s += rect(-6, 72, 108, 2, "#b86d28")
    # cheese drips overlap the patty
    for x in (10, 34, 58, 80):
        s += path("M%s,56 L%s,63 Q%s,65.5 %s,63 L%s,56Z" % (f(x), f(x + 1), f(x + 3), f(x + 5),
                                                          f(x + 7)), "#f7c531")
    return "", s


# -- 17 MALACHITE: deep greens in concentric bands ----------------------------------------------
def ring_d(cx, cy, r, wob, ph):
    pts_ = []
    for k in range(18):
        a = 2 * math.pi * k / 18
        rr = r * (1 + wob * math.sin(3 * a + ph) + wob * 0.5 * math.sin(5 * a + ph * 1.7))
        pts_.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.85))
    return L.smooth_closed_d(pts_)


def t_malachite(rng, P):
    greens = ["#0b4f33", "#1b8a5a", "#3fb27c", "#0f6b45", "#7ed3a6", "#137a4e", "#0b4f33",
              "#2f9e6a", "#a6e5c2", "#0f6b45"]
    s = background(greens[0])
    for k in range(14):
        y = -10 + k * 9
        s += path(L.smooth_open_d(wave(y, 3, 40, k * 0.7, step=12)) + " L102,120 L-6,120Z",
                  greens[k % len(greens)])
    for cx, cy, r0 in ((34, 38, 30), (72, 70, 22)):
        r = r0
        k = 0
        ph = rng.uniform(0, 6)
        while r > 2:
            s += path(ring_d(cx, cy, r, 0.06, ph), greens[(k + 3) % len(greens)])
            r -= rng.uniform(2.6, 4.2)
            k += 1
    return "", s


# -- 18 BULLSEYEVITE: a red-and-white target with a dart in the middle ---------------------------
def t_bullseyevite(rng, P):
    s = background("#cf0010")
    r = 50.0
    k = 0
    while r > 3:
        s += circ(C, C + 2, r, "#cf0010" if k % 2 == 0 else "#ffffff")
        r -= 7.5
        k += 1
    s += circ(C, C + 2, 4, "#cf0010")
    # dart stuck in the middle, flying in from the upper right
    s += stroke("M%s,%s L%s,%s" % (f(C + 1), f(C + 1), f(C + 24), f(C - 22)), INK, 4.2)
    s += stroke("M%s,%s L%s,%s" % (f(C + 1), f(C + 1), f(C + 24), f(C - 22)), "#8a5a2b", 2.4)
    s += path("M%s,%s l14,-4 l-4,9 l-1,0Z M%s,%s l4,-14 l-9,4 l0,1Z" % (
        f(C + 20), f(C - 18), f(C + 20), f(C - 18)), "#fad232",
        'stroke="%s" stroke-width="1.3" stroke-linejoin="round"' % INK)
    s += circ(C + 1, C + 1, 2.4, "#c3c8ce", 'stroke="%s" stroke-width="1"' % INK)
    return "", s


# -- 19 PARKERITE: a spider web at night with its spider ----------------------------------------
def t_parkerite(rng, P):
    s = background("#2d3566")
    s += mottle(rng, ["#283060", "#333c72"], 10, 10, 18)
    hub = (44, 40)
    spokes = 11
    angles = [2 * math.pi * k / spokes + rng.uniform(-0.12, 0.12) for k in range(spokes)]
    web = 'stroke="#e8ecf6" stroke-width="1.1" fill="none" stroke-linecap="round"'
    for a in angles:
        s += '<path d="M%s,%s L%s,%s" %s/>\n' % (f(hub[0]), f(hub[1]), f(hub[0] + math.cos(a) * 80),
                                                 f(hub[1] + math.sin(a) * 80), web)
    r = 6.0
    while r < 70:
        d = ""
        for i in range(spokes + 1):
            a0 = angles[i % spokes]
            a1 = angles[(i + 1) % spokes] + (2 * math.pi if i + 1 == spokes else 0)
            p0 = (hub[0] + math.cos(a0) * r, hub[1] + math.sin(a0) * r)
            p1 = (hub[0] + math.cos(a1) * r, hub[1] + math.sin(a1) * r)
            mid = ((a0 + a1) / 2)
            q = (hub[0] + math.cos(mid) * r * 0.86, hub[1] + math.sin(mid) * r * 0.86)
            if i == 0:
                d += "M%s,%s" % (f(p0[0]), f(p0[1]))
            if i < spokes:
                d += " Q%s,%s %s,%s" % (f(q[0]), f(q[1]), f(p1[0]), f(p1[1]))
        s += '<path d="%s" %s/>\n' % (d, web)
        r *= 1.32
    # spider on its thread
    sx, sy = 66, 66
    s += stroke("M%s,-5 L%s,%s" % (f(sx), f(sx), f(sy)), "#e8ecf6", 1.0)
    for side in (-1, 1):
        for k, (dx, dy) in enumerate(((9, -6), (10, -1), (10, 4), (8, 9))):
            s += stroke("M%s,%s q%s,%s %s,%s" % (f(sx), f(sy + 2), f(side * dx * 0.6),
                                                f(-4), f(side * dx), f(dy)), "#111318", 1.6)
    s += ell(sx, sy + 3, 5, 6, "#111318")
    s += circ(sx, sy - 3.5, 3.2, "#111318")
    s += circ(sx - 1.2, sy - 4, 0.9, "#ffffff")
    s += circ(sx + 1.2, sy - 4, 0.9, "#ffffff")
    s += path("M%s,%s l2,3 l-2,3 l-2,-3Z" % (f(sx), f(sy)), "#cf0010")
    return "", s


# -- 20 SOCKPILITE: a heap of odd socks ---------------------------------------------------------
SOCK_OUTLINE = ("M-5,-14 H5 V2 C5,6 8,8 12,8 H17 C21,8 22.5,11 22.5,13.5 C22.5,16.5 20.5,18 17,18 "
                "H2 C-3,18 -5,14 -5,9Z")


def sock(x, y, rot, base, trim, stripe, P, k):
    """One sock lying at (x, y): ribbed cuff, stripes, heel and toe patches in the trim colour."""
    cid = "%ssock%d" % (P, k)
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>\n' % (cid, SOCK_OUTLINE)
    s = '<g transform="translate(%s %s) rotate(%s) scale(1.55)">\n' % (f(x), f(y), f(rot))
    s += path(SOCK_OUTLINE, base)
    s += '<g clip-path="url(#%s)">' % cid
    if stripe:
        for yy in (-6, -1.5):
            s += rect(-8, yy, 14, 2.2, stripe)
    s += circ(-4.5, 16.5, 5, trim)
    s += circ(24.5, 13, 5, trim)
    s += rect(-8, -15, 16, 5.5, trim)
    for xx in (-3, 0, 3):
        s += rect(xx - 0.4, -14, 0.8, 4, "#000000", 0, 'fill-opacity="0.18"')
    s += path("M5,2 C5,6 8,8 12,8 H24 V20 H-6 V14 C-2,16 2,16 5,12Z", "#000000",
              'fill-opacity="0.1"')
    s += "</g>"
    s += path(SOCK_OUTLINE, "none", 'stroke="%s" stroke-width="0.8" stroke-linejoin="round"' % INK)
    s += "</g>\n"
    return defs, s


def t_sockpilite(rng, P):
    defs = ""
    s = background("#5a4a6e")
    socks = [  # x, y, rotation, base, trim, stripe
        (8, 60, -90, "#3977e4", "#ffffff", None),
        (72, 86, -75, "#049b0f", "#fad232", "#fad232"),
        (90, 24, 100, "#f4690b", "#333333", None),
        (8, 14, -20, "#ffffff", "#ad2535", "#ad2535"),
        (60, 6, 20, "#333333", "#fad232", "#fad232"),
        (22, 82, -30, "#cc4aa8", "#ffffff", "#ffffff"),
        (84, 58, 170, "#ad2535", "#ffffff", "#ffffff"),
        (34, 30, 10, "#fad232", "#cf0010", None),
        (60, 40, -25, "#a8d4e5", "#0e3d60", "#0e3d60"),
        (40, 62, 35, "#ffffff", "#3977e4", "#3977e4"),
    ]
    for k, (x, y, rot, base, trim, stripe) in enumerate(socks):
        d, b = sock(x + rng.uniform(-1.5, 1.5), y + rng.uniform(-1.5, 1.5), rot, base, trim,
                    stripe, P, k)
        defs += d
        s += b
    return defs, s


# -- 21 COOKIESITE: a chocolate-chip cookie ------------------------------------------------------
def t_cookiesite(rng, P):
    s = background("#d9a15c")
    s += mottle(rng, ["#e3b274", "#cf9550", "#e8bd83"], 20, 5, 11)
    for _ in range(14):
        x, y = rng.uniform(0, 96), rng.uniform(0, 96)
        s += stroke("M%s,%s q3,-2 6,0" % (f(x), f(y)), "#b57c3c", 1.2)
    chips = scatter(rng, 16, 3.5, lambda: rng.uniform(3.2, 5.5), area=(4, 10, 92, 88))
    for (cx, cy), r in chips:
        pts_ = L.blob_points(cx, cy, r, r * 0.8, 5, 0.25, rng, rng.uniform(0, 3))
        s += path(L.smooth_closed_d(pts_), "#4a2a17")
        s += ell(cx - r * 0.3, cy - r * 0.3, r * 0.35, r * 0.2, "#7a4a2c", -30)
    for _ in range(20):
        s += circ(rng.uniform(0, 96), rng.uniform(0, 96), rng.uniform(0.6, 1.2), "#b57c3c")
    return "", s


# -- 22 NOTTHEDROID: riveted robot plating with a visor and glowing eyes -----------------------
def t_notthedroid(rng, P):
    s = background("#c3c9d1")
    s += rect(4, 4, 42, 30, "#ced4db", 3, 'stroke="#8c939d" stroke-width="1.2"')
    s += rect(50, 4, 42, 30, "#b9c0c9", 3, 'stroke="#8c939d" stroke-width="1.2"')
    s += rect(4, 62, 88, 30, "#b9c0c9", 3, 'stroke="#8c939d" stroke-width="1.2"')
    for x, y in ((9, 9), (41, 9), (9, 29), (41, 29), (55, 9), (87, 9), (55, 29), (87, 29),
                 (9, 67), (87, 67)):
        s += circ(x, y, 1.6, "#9aa1ab", 'stroke="#6c737d" stroke-width="0.7"')
    # visor with two round eyes
    s += rect(14, 36, 68, 22, "#26303c", 10, 'stroke="%s" stroke-width="1.8"' % INK)
    for ex in (34, 62):
        s += circ(ex, 47, 7, "#1a7fc4")
        s += circ(ex, 47, 5, "#4fc8ff")
        s += circ(ex - 1.5, 45.5, 1.8, "#ffffff")
    s += path("M20,40 H42 L38,43 H20Z", "#ffffff", 'fill-opacity="0.25"')
    # vent grille and status lights
    for k in range(6):
        s += rect(26 + k * 8, 68, 4, 14, "#7d858f", 2)
    s += circ(16, 75, 2.6, "#e0302b", 'stroke="%s" stroke-width="0.8"' % INK)
    s += circ(80, 75, 2.6, "#3fd35a", 'stroke="%s" stroke-width="0.8"' % INK)
    s += stroke("M58,18 H84 M58,23 H78", "#8c939d", 1.6)
    s += circ(24, 19, 5, "#aeb5be", 'stroke="#8c939d" stroke-width="1.2"')
    s += stroke("M21,19 H27", "#6c737d", 1.2)
    return "", s


# -- 23 SHELDONITE: a chalkboard of science doodles round an atom ------------------------------
def t_sheldonite(rng, P):
    s = background("#2f4b3f")
    s += mottle(rng, ["#34544a", "#2a4439"], 10, 10, 18, 0.8)
    chalk = 'stroke="#f1f4ee" fill="none" stroke-linecap="round" stroke-linejoin="round"'
    for rot in (0, 60, 120):
        s += ('<ellipse cx="48" cy="46" rx="24" ry="8.5" transform="rotate(%d 48 46)" '
              'stroke-width="2" %s/>\n' % (rot, chalk))
    s += circ(48, 46, 4.2, "#fad232")
    for a, rot in ((0.6, 0), (2.5, 60), (4.3, 120)):
        x, y = 48 + math.cos(a) * 24, 46 + math.sin(a) * 8.5
        x, y = L.rotate_pt((x, y), (48, 46), rot)
        s += circ(x, y, 2.2, "#a8e8ff")
    hexa = [(20 + math.cos(math.pi / 6 + k * math.pi / 3) * 7,
             74 + math.sin(math.pi / 6 + k * math.pi / 3) * 7) for k in range(6)]
    s += '<path d="%s" stroke-width="1.6" %s/>\n' % (L.poly_d(hexa), chalk)
    s += '<circle cx="20" cy="74" r="3.6" stroke-width="1.2" %s/>\n' % chalk
    s += ('<path d="M62,80 C66,72 70,72 74,80 S82,88 86,80" stroke-width="1.6" %s/>\n' % chalk)
    s += '<path d="M70,14 L80,30 H60Z" stroke-width="1.6" %s/>\n' % chalk
    s += '<path d="M12,22 h10 M17,17 v10 M28,24 h8 M28,20 h8" stroke-width="1.6" %s/>\n' % chalk
    s += path(L.sparkle_d(84, 52, 3.5), "#f1f4ee")
    s += '<path d="M36,88 l6,-6 l6,6" stroke-width="1.4" %s/>\n' % chalk
    return "", s


# -- 24 KRYPTOSITE: glowing green crystals on dark stone ----------------------------------------
def crystal(x, y, ln, w, rot, light, mid, dark):
    s = '<g transform="translate(%s %s) rotate(%s)">\n' % (f(x), f(y), f(rot))
    body = [(-w, 0), (-w, -ln), (0, -ln - w * 1.4), (w, -ln), (w, 0)]
    s += path(L.poly_d(body), mid, 'stroke="#0d3b1c" stroke-width="1.2" stroke-linejoin="round"')
    s += path(L.poly_d([(-w, 0), (-w, -ln), (0, -ln - w * 1.4), (-w * 0.15, -ln), (-w * 0.15, 0)]),
              light)
    s += path(L.poly_d([(w * 0.45, 0), (w * 0.45, -ln), (w, -ln), (w, 0)]), dark)
    s += stroke("M%s,%s V%s" % (f(-w * 0.55), f(-ln * 0.15), f(-ln * 0.8)), "#f0fff2", 1.2,
                'stroke-opacity="0.85"')
    return s + "</g>\n"


def t_kryptosite(rng, P):
    defs = ('<radialGradient id="%sglow" cx="0.5" cy="0.6" r="0.5">'
            '<stop offset="0" stop-color="#7dff8f" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#7dff8f" stop-opacity="0"/></radialGradient>\n' % P)
    s = background("#1b2820")
    s += mottle(rng, ["#16221b", "#22332a"], 12, 8, 16)
    s += rect(0, 0, SIZE, SIZE, "url(#%sglow)" % P)
    base = (48, 86)
    for ln, w, rot in ((46, 7, -38), (56, 8, -12), (60, 9, 8), (44, 7, 30), (34, 6, 52),
                       (30, 5.5, -60)):
        s += crystal(base[0] + rot * 0.12, base[1], ln, w, rot, "#b9ffc4", "#3fe064", "#1da541")
    s += crystal(20, 90, 28, 5, -20, "#b9ffc4", "#3fe064", "#1da541")
    s += crystal(80, 90, 30, 5.5, 22, "#b9ffc4", "#3fe064", "#1da541")
    for cx, cy, r in ((30, 26, 4), (70, 22, 3.5), (84, 48, 3), (14, 50, 3)):
        s += path(L.sparkle_d(cx, cy, r), "#d8ffde")
    return defs, s


TEXTURES = [t_graphite, t_moonstone, t_pumice, t_dacite, t_tanzanite, t_sardonyx, t_unicorite,
            t_popcornite, t_spectrolite, t_newtonite, t_zombienite, t_focusite, t_zoicite,
            t_bricksilite, t_lightite, t_obsidian, t_hamburgerite, t_malachite, t_bullseyevite,
            t_parkerite, t_sockpilite, t_cookiesite, t_notthedroid, t_sheldonite, t_kryptosite]
COUNT = len(TEXTURES)


def texture_parts(kind, prefix):
    """(defs, body) of texture `kind`; ids are prefixed so several can share one document."""
    rng = L.Rng(1000 + kind)
    return TEXTURES[kind](rng, prefix)


def texture_svg(kind):
    defs, body = texture_parts(kind, "p")
    return L.svg_doc(SIZE, SIZE, body, defs)


def main():
    out = L.art_dir("texture1")
    for kind in range(COUNT):
        L.write(os.path.join(out, "rock_texture_%d.svg" % kind), texture_svg(kind))


if __name__ == "__main__":
    main()
