"""Writes the leg and outfit art of sheet default2: thigh, lower leg, plaster cast, five hair
styles, three sock stages, five boot models in three stages and five trouser models.

Run from anywhere: python3 assets/art/tools/gen_outfit.py

How the pieces meet (the leg builds itself from them; all numbers in points):
- Trousers (96 x 144) hang with their top edge 15 points above the screen. The thighs go in at
  x = 29 and x = 71 of the trousers, 24 below their top, and hang 172 down (leg_up, anchored at
  its top centre); the top 120 points of a thigh are always inside the trousers.
- The knee turns 8 left of the thigh's axis and 10 above its lower end. leg_down (60 x 120)
  hangs from that point by its anchor (0.1, 0.95) = (6, 6) from its top left, so the shin runs
  straight down under the thigh and the bare foot points forward (+x, toward the rock).
- Sock and boot (both 68 x 64) are centred 23 right of the knee and 86 below it; the boot sits
  one point further left. Drawn in "sock space" below, the sock's centre is (34, 32), the shin
  covers x 11..32, the bare foot's sole is at y 57 with its toe at x 50; boot soles are at y 60.
- The cast (72 x 104) is centred 16 above the sock's centre.
Tinted pictures (skin, socks, boots, trousers) are white with light-grey shading; their dark
outline is in the matching _ol frame (the leg pictures carry their own outline, since they
have no outline frame; dark ink stays dark under the skin tint).
"""

import math

from gen_ui_lib import (INK, LINE, SHADE, SHADE2, WHITE, circle, f, group, line, path,
                        polyline, rect, rounded_poly, smooth_closed, smooth_open, write)

SHEET = "default2"

LEG_UP_W, LEG_UP_H = 40, 172
LEG_DN_W, LEG_DN_H = 60, 120
SOCK_W, SOCK_H = 72, 68
PAD = 'transform="translate(2 2)"'  # sock space sits 2 in from the canvas edges
CAST_W, CAST_H = 72, 104
PANTS_W, PANTS_H = 96, 144
HAIR = 10

# leg_down's own coordinates are sock space shifted by (-5, +60): sock x = X + 5, y = Y - 60.
DN_TO_SOCK = (5, -60)


def clip_def(cid, d):
    return '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)


def clipped(cid, children):
    return group(children, 'clip-path="url(#%s)"' % cid)


# ---------------------------------------------------------------------------------------------
# Legs.

def leg_up():
    w, h = LEG_UP_W, LEG_UP_H
    # Thigh: 32 wide at the top, narrowing to the knee, whose sides line up with the shin's.
    outline = ("M4 3.5C4.2 60 6 120 9.6 152C9.6 172 35.5 172 35.5 152C35.8 120 36 60 36 3.5Z")
    shade = "M6.5 112C7.5 136 9 150 13 160C17 166 24 167 29 162C22 160 16 150 14 128Z"
    body = [
        '<defs>%s</defs>' % clip_def("thigh", outline),
        path(outline, WHITE),
        clipped("thigh", [path(shade, SHADE),
                          rect(27, 0, 8, 150, 4, "#f1f1f1")]),
        path(outline, None, INK, LINE),
    ]
    write(SHEET, "leg_up", w, h, "".join(body))


KNEE = "M4.2 12C4 6 8.5 3.2 16.8 3.2C25 3.2 29.5 5.5 29.6 12"


def foot_path(closed=True):
    """Shin and bare foot in leg_down's coordinates (pivot at (6, 6)): from the front of the
    knee down the shin, over the foot, back up the calf to the back of the knee."""
    d = ("M29.6 12C29.8 30 28.4 60 27 86"  # shin bone
         "C26.7 92 28.5 96 32.5 99"  # ankle front into the instep
         "C37 102 42 104 45.5 107.5"  # instep to the toes
         "C48 110 47.5 116.2 43 116.4"  # big toe round
         "L9 116.4C5.5 116.4 3.4 113.3 4 109.5"  # sole and heel
         "C4.8 104 7.4 100 7.4 94"  # achilles
         "C7.4 78 3.6 52 3.6 32"  # calf
         "C3.6 22 3.9 16 4.2 12")
    if closed:
        # Across the top of the knee back to the start.
        d += "C4 6 8.5 3.2 16.8 3.2C25 3.2 29.5 5.5 29.6 12Z"
    return d


def leg_down():
    w, h = LEG_DN_W, LEG_DN_H
    d = foot_path()
    body = [
        '<defs>%s</defs>' % clip_def("shin", d),
        path(d, WHITE),
        clipped("shin", [
            path("M3 20C8 40 9 70 11 96C11 104 9 110 6 118L0 118L0 20Z", SHADE),
            path("M22 8C24 30 23 60 22 84L27 84L29 10Z", "#f3f3f3"),
            path("M8 112C20 113 32 113 46 113L46 120L8 120Z", SHADE),
        ]),
        # The knee reads as a crease where the shin overlaps the thigh.
        path(KNEE, None, "#5a5a5a", 1.5),
        path("M13 10Q18 6.5 23 10", None, "#b9b9b9", 1.3),
        path("M9.5 97Q12 95 14 97", None, "#b9b9b9", 1.2),
        # Toes.
        path("M38 108.5Q40 111 39.5 115M42 108Q44.5 110.5 44 114", None, "#a9a9a9", 1.1),
        path(foot_path(False), None, INK, LINE),
    ]
    write(SHEET, "leg_down", w, h, "".join(body))


def hair():
    # The leg puts each hair's bottom-left corner on the skin and spins it at random, so each
    # picture grows from its bottom-left corner.
    dark = "#2e2620"
    styles = [
        # 0: a faint stubble dot (smooth legs).
        [circle(2.2, 7.8, 0.7, dark, extra='fill-opacity="0.35"')],
        # 1: a single short hair.
        [path("M1.6 8.6Q3.5 5.5 5.8 4.6", None, dark, 1.0)],
        # 2: a small tuft of three.
        [path("M1.6 8.6Q3.6 5.2 6.5 3.8M1.8 8.4Q4.8 6.8 8.4 6.6M1.5 8.4Q2 5.4 3.2 2.6", None,
              dark, 0.95)],
        # 3: a curl.
        [path("M1.6 8.6C3 6.5 4.6 5.6 6.4 5.8C8.4 6 8.6 8.4 7 8.6C5.4 8.8 5.2 6.6 6.2 4.4"
              "C6.8 3 7.6 2.2 8.4 1.8", None, dark, 1.0)],
        # 4: stripes: two parallel dashes.
        [path("M1.8 8.4L6.6 3.6M4.6 8.8L8.4 5", None, dark, 1.3)],
    ]
    for i, s in enumerate(styles):
        # Shrunk a little about the root so the strokes keep clear of the edges.
        g = '<g transform="translate(1.6 -0.9) scale(0.85)">%s</g>' % "".join(s)
        write(SHEET, "leg_hair_%d" % i, HAIR + 2, HAIR + 2, '<g transform="translate(0 2)">%s'
              '</g>' % g)


def cast():
    # In cast space: x = sock x + 2, y = sock y + 36.
    def c(pts_):
        return [(x + 2, y + 36) for x, y in pts_]

    tube = c([(5.5, -32), (35, -32), (35.5, 26), (44, 40), (46, 50), (44.5, 60.5), (8, 60.5),
              (4.5, 55), (5.2, 20)])
    d = rounded_poly(tube, [4, 4, 8, 8, 5, 3, 6, 7, 6])
    rim_top = "M%s %sQ%s %s %s %s" % (f(7.5), f(4.5), f(22.5), f(8), f(37), f(4.5))
    body = [
        '<defs>%s</defs>' % clip_def("cast", d),
        path(d, WHITE),
        clipped("cast", [
            # Bandage turns.
            "".join(path("M0 %sL80 %s" % (f(y), f(y - 14)), None, "#e3e3e3", 2.2)
                    for y in range(14, 110, 9)),
            path("M0 30C8 50 9 80 10 100L0 100Z", "#ececec"),
            rect(0, 92, 80, 12, 0, "#e6e6e6"),
        ]),
        # The padded top edge and the open end over the toes.
        path(rim_top, None, "#cfcfcf", 1.6),
        # A get-well doodle: a heart and a scribbled name.
        path("M24 40C24 37.5 27.2 37.2 27.6 39.4C28 37.2 31.2 37.5 31.2 40C31.2 42.4 27.6 44.4 "
             "27.6 44.4C27.6 44.4 24 42.4 24 40Z", "#cf0010"),
        path("M12 56Q14 52 15.5 56T19 56T22.5 55.5Q24 53 26 56", None, "#3977e4", 1.1),
        path(d, None, INK, LINE),
        path("M46.5 77.5Q45 86 46.8 95", None, "#bdbdbd", 1.4),
    ]
    write(SHEET, "leg_cast", CAST_W, CAST_H, "".join(body))


# ---------------------------------------------------------------------------------------------
# Socks, in sock space. The sock covers the shin from its cuff down over the bare foot.

SOCK = ("M8.2 6L36 6L36.2 30C36.4 33 38.5 35 42 37.5C47 41 51.5 44.5 54.5 48.5C57 51.5 56 "
        "59.5 51 59.5L12 59.5C8 59.5 6 56.5 6.5 52C7 47 8.4 44 8.4 38Z")
# Stage 2: the toe end is torn away (the bare toes poke out) and the cuff is ragged.
SOCK_TORN = ("M8.2 6L11.5 9.5L14.5 6.2L18 10L21.5 6.8L25 10.5L28.5 6.5L32 10L36 6.5"
             "L36.2 30C36.4 33 38.5 35 42 37.5C44.5 39.5 46.5 41 47.5 42.5L45 45.5L48 48"
             "L45.5 51L48.5 54L46 57.5L47 59.5L12 59.5C8 59.5 6 56.5 6.5 52C7 47 8.4 44 8.4 38Z")
SOCK_CUFF = "M8.2 6L36 6L36 15L8.2 15Z"
SOCK_HEEL = "M6.5 45C11 44 15 48 15 59.5L10 59.5C7 59 6 56 6.5 52Z"
SOCK_TOE = "M45 41.5C48 45 49 53 47 59.5L51 59.5C56 59.5 57 51.5 54.5 48.5C52 45.5 49 43.5 45 " \
           "41.5Z"

# Holes (ragged) per stage: stage 1 a hole at the heel side, stage 2 a torn toe, holes on the
# shin and a ragged cuff.
HOLE_1 = [smooth_closed([(13, 28), (17, 25.5), (21, 27.5), (20.5, 32), (16.5, 34), (12.8, 32)],
                        0.9)]
HOLE_2 = [smooth_closed([(12.5, 22), (18, 19.5), (23.5, 22.5), (22.5, 28), (18.5, 31),
                         (13.5, 29)], 0.9),
          smooth_closed([(26, 39.5), (29, 38), (31.5, 40.5), (29, 43), (26.5, 42.5)], 0.9)]
CUFF_RAGGED = ("M8.2 6L11.5 9.5L14.5 6.2L18 10L21.5 6.8L25 10.5L28.5 6.5L32 10L36 6.5"
               "L36 16L8.2 16Z")


def sock(stage):
    holes = [] if stage == 0 else HOLE_1 if stage == 1 else HOLE_2
    shape = SOCK
    cuff = SOCK_CUFF
    if stage == 2:
        shape = SOCK_TORN
        cuff = CUFF_RAGGED
    cut = shape + "".join(holes)
    bg = [
        '<defs>%s</defs>' % ('<clipPath id="sk"><path d="%s" clip-rule="evenodd"/></clipPath>'
                             % cut),
        path(cut, WHITE, extra='fill-rule="evenodd"'),
        clipped("sk", [path(cuff, SHADE), path(SOCK_HEEL, SHADE), path(SOCK_TOE, SHADE),
                       rect(8, 8.6, 29, 1.6, 0, SHADE2), rect(8, 11.8, 29, 1.6, 0, SHADE2),
                       path("M9 20C10 30 10 36 9 42L12 42C13 34 13 26 12 20Z", "#eeeeee")]),
    ]
    ol = [path(shape, None, INK, LINE)]
    ol.append(path("M8.4 15.2L36 15.2", None, INK, 1.4))
    for hd in holes:
        ol.append(path(hd, None, INK, 1.9))
    if stage >= 1:
        # Darning threads across the first hole; a loose thread on the worst sock.
        ol.append(path("M14 30.5L19.5 29M14.8 33L20 31.2", None, "#6a6a6a", 0.9)
                  if stage == 1 else
                  path("M18 31C19 35 16 38 18.5 41", None, INK, 1.0))
    write(SHEET, "sock_bg_%d" % stage, SOCK_W, SOCK_H, group(bg, PAD))
    write(SHEET, "sock_ol_%d" % stage, SOCK_W, SOCK_H, group(ol, PAD))


# ---------------------------------------------------------------------------------------------
# Boots, in sock space (written one point to the right, since the boot sits one point left of
# the sock). Each model: the upper, the sole, detail lines; stage 1 adds scuffs and a split
# seam; stage 2 tears the toe open and lets the sole flap.

class Boot:
    def __init__(self, upper, sole, details_bg=(), details_ol=(), toe_tip=(56.5, 53),
                 hole=None, flap=None, scuffs=()):
        self.upper = upper  # path data of the upper (without the sole)
        self.sole = sole  # path data of the sole
        self.details_bg = list(details_bg)  # (path, fill) shading inside the boot
        self.details_ol = list(details_ol)  # (path, colour, width) lines drawn in the outline
        self.hole = hole  # stage 2: hole through the upper near the toe
        self.flap = flap  # stage 2: (sole path replacing the normal one, gap path)
        self.scuffs = list(scuffs)  # stage 1+: scuff marks (bg) positions


def ragged_hole(cx, cy, rx, ry):
    """A torn hole: a jagged oval (alternate points pulled in)."""
    pts_ = []
    for i in range(14):
        a = math.radians(i * 360 / 14.0 + 8)
        k = 1.0 if i % 2 == 0 else 0.66
        pts_.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return rounded_poly(pts_, 0.5)


def boot_models():
    models = []
    # 0: work boot, ankle high, lace hooks, thick treaded sole, toe cap.
    upper0 = ("M9 20C9 17 11 16 14 16L33.5 16C36.5 16 37.5 18 37.5 21L37.5 32C38 35.5 39.5 37.5 "
              "43 39.5"
              "C48.5 42 54.5 45 56.5 49C57.8 52 57 54 56 55L8 55C6.5 50 7 44 8 38Z")
    sole0 = "M6.5 54L57.5 54C58.5 54 59 55 59 56.5L59 58.5C59 60 58 61 56.5 61L8 61C6.5 61 " \
            "5.5 60 5.5 58.5L5.5 55.5C5.5 54.5 6 54 6.5 54Z"
    models.append(Boot(
        upper0, sole0,
        details_bg=[("M9 16L37.5 16L37.5 22L9 22Z", SHADE),
                    ("M44 40.5C50 43 55 46 56.5 50C57 52 56.8 54 56 55L45 55C47 50 47 45 44 "
                     "40.5Z", SHADE),
                    ("M6 54L59 54L59 61L6 61Z", SHADE2)],
        details_ol=[("M9.2 22L37.3 22", INK, 1.4),
                    ("M44 40.5C47 45 47.5 50 45 55", INK, 1.6),
                    ("M29 25.5L35.5 24M29 30.5L36 29M29.5 35.5L37.5 34.5M31 40.5L40 39", INK,
                     1.5),
                    ("M9 58L13 58M17 58L21 58M25 58L29 58M33 58L37 58M41 58L45 58M49 58L53 58",
                     "#5a5a5a", 1.3)],
        hole=ragged_hole(48.5, 49, 6.5, 5),
        flap=("M6.5 54L40 54L58 57.5C59.5 58 59.5 61 57.5 61.5L8 61C6.5 61 5.5 60 5.5 58.5"
              "L5.5 55.5C5.5 54.5 6 54 6.5 54Z", "M40 54.2L57.5 54.2L57 57.2Z"),
        scuffs=[(44, 48, 4.5), (18, 40, 3.5)]))
    # 1: sneaker, low cut, laces, rubber toe and a swoosh-free side stripe.
    upper1 = ("M9 35C9 32.5 11 31.5 13.5 31.5L29 31.5C32 31.5 33.5 32.5 35 34C37.5 36 40.5 36.4 "
              "44.5 38.2C51 41.2 56.5 44.5 57.5 49.5C58 52.5 57 54 56 54.5L8 54.5C7 50 7.5 42 "
              "9 35Z")
    sole1 = "M6.5 53.5L57.5 53.5C59 53.5 59.5 55 59 57C58.5 59.5 57 60.5 55 60.5L9 60.5C7 60.5 " \
            "5.8 59.5 5.8 57.5L5.8 55C5.8 54 6 53.5 6.5 53.5Z"
    models.append(Boot(
        upper1, sole1,
        details_bg=[("M47 42.5C52 44 56 46.5 57 50C57.5 52.5 57 54 56 54.5L49 54.5C50 50 49.5 "
                     "46 47 42.5Z", SHADE),
                    ("M9 31L16 31L16 54.5L8 54.5Z", "#ececec")],
        details_ol=[("M16 32C15 40 16 48 19 54.2", INK, 1.4),
                    ("M47 42.5C49.5 46 50 50.5 49 54.3", INK, 1.4),
                    ("M22 46C28 42.5 35 42 44 44.5", "#ffffff", 2.4),
                    ("M22 46C28 42.5 35 42 44 44.5", "none", 0),
                    ("M34 35.5L38 33.5M37.5 38L41.5 36.5M41 40L45 39", INK, 1.5),
                    ("M6.2 56.8L59 56.8", "#ffffff", 1.6)],
        hole=ragged_hole(49.5, 48.5, 6, 4.6),
        flap=("M6.5 53.5L38 53.5L58 57C59.5 57.5 59 60.5 57 60.8L9 60.5C7 60.5 5.8 59.5 5.8 57.5"
              "L5.8 55C5.8 54 6 53.5 6.5 53.5Z", "M38 53.7L57 53.7L57 56.7Z"),
        scuffs=[(40, 47, 4), (14, 45, 3)]))
    # 2: high-top, up to mid-shin, round ankle patch, padded collar, lots of lace holes.
    upper2 = ("M8.5 13C8.5 10.5 10 9.5 12.5 9.5L34.5 9.5C37 9.5 38 11 38 13.5L38 31.5"
              "C38.5 35.5 40 37.5 43.5 39.5C49.5 42.5 55.5 45.5 57 50C57.5 52 57 54 56 54.5L8 54.5"
              "C7 48 7.6 40 8.5 34Z")
    sole2 = "M6.5 53.5L57.5 53.5C59 53.5 59.5 55 59 57C58.5 59.5 57 60.5 55 60.5L9 60.5C7 60.5 " \
            "5.8 59.5 5.8 57.5L5.8 55C5.8 54 6 53.5 6.5 53.5Z"
    models.append(Boot(
        upper2, sole2,
        details_bg=[("M8.5 9.5L38 9.5L38 16L8.5 16Z", SHADE),
                    ("M45 41.5C51 44 55.5 46.5 56.8 50C57.3 52 57 54 56 54.5L48 54.5C49 49 48 "
                     "45 45 41.5Z", SHADE),
                    ("M6 53.5L59 53.5L59 60.5L6 60.5Z", "#ececec")],
        details_ol=[("M8.6 16L37.8 16", INK, 1.4),
                    ("M45 41.5C48 45.5 49 50 48 54.3", INK, 1.4),
                    ("M6.2 56.8L59 56.8", INK, 1.2),
                    ("M30.5 19.5L36.5 18.5M30.5 24.5L36.5 23.5M30.5 29.5L37 28.5M31 34.5L38.5 "
                     "33.5M32 39L40.5 38.2", INK, 1.4)],
        hole=ragged_hole(49.5, 48.5, 6, 4.6),
        flap=("M6.5 53.5L38 53.5L58 57C59.5 57.5 59 60.5 57 60.8L9 60.5C7 60.5 5.8 59.5 5.8 57.5"
              "L5.8 55C5.8 54 6 53.5 6.5 53.5Z", "M38 53.7L57 53.7L57 56.7Z"),
        scuffs=[(42, 47, 4), (16, 30, 3.5)]))
    models[2].ankle_patch = (17, 27, 5)
    # 3: sandal: a sole with two straps and a heel strap; the sock (or foot) shows through.
    upper3 = ("M9 40L15 40L15 55L9 55Z"  # heel strap
              "M23 45C27 41.5 33 38.5 36 38L40 38C37.5 42 32 47 29.5 55L23 55Z"  # ankle strap
              "M42 43.5C47 44 52 46 54 49L50 55L40.5 55C41 51 41.5 47 42 43.5Z")  # toe strap
    sole3 = "M6.5 54L57.5 54C59 54 59.5 55.5 59 57.5C58.5 59.5 57 60.5 55 60.5L9 60.5C7 60.5 " \
            "5.8 59.5 5.8 57.5L5.8 55.5C5.8 54.5 6 54 6.5 54Z"
    models.append(Boot(
        upper3, sole3,
        details_bg=[("M6 57L59 57L59 61L6 61Z", SHADE)],
        details_ol=[("M8 57.3L57.5 57.3", INK, 1.1),
                    ("M12 47.5m-1.6 0a1.6 1.6 0 1 0 3.2 0a1.6 1.6 0 1 0 -3.2 0", INK, 1.1),
                    ("M36 40.3m-1.4 0a1.4 1.4 0 1 0 2.8 0a1.4 1.4 0 1 0 -2.8 0", INK, 1.0)],
        hole=None,
        flap=("M6.5 54L36 54L58 58.5C59.5 59 59 61.5 57 61.5L9 60.5C7 60.5 5.8 59.5 5.8 57.5"
              "L5.8 55.5C5.8 54.5 6 54 6.5 54Z", "M36 54.2L57.5 54.2L57 58Z"),
        scuffs=[(26, 50, 2.5)]))
    # 4: football boot: low, a bright side flash, studs under the sole.
    upper4 = ("M9.5 37C9.5 34.5 11.5 33.5 14 33.5L29.5 33.5C32.5 33.5 34 34.5 35.5 36C38 37.8 "
              "41 38.2 45 39.8C51.5 42.5 56.5 45.5 57.5 50C58 52.5 57 54 56 54.5L8.5 54.5C7.5 50 "
              "8 43 9.5 37Z")
    sole4 = ("M7 53.5L57 53.5C58.5 53.5 59 55 58.5 56.5C58 58 57 58.5 55.5 58.5L9 58.5C7.5 "
             "58.5 6.5 57.5 6.5 56L6.5 54.5C6.5 54 6.7 53.5 7 53.5Z"
             "M10 58L15 58L14.2 61.5L10.8 61.5Z M22 58L27 58L26.2 61.5L22.8 61.5Z"
             "M39 58L44 58L43.2 61.5L39.8 61.5Z M49 58L54 58L53.2 61.5L49.8 61.5Z")
    models.append(Boot(
        upper4, sole4,
        details_bg=[("M47 43C52 44.5 56 47 57 50C57.5 52.5 57 54 56 54.5L50 54.5C51 50 50 "
                     "46.5 47 43Z", SHADE),
                    ("M6 53L60 53L60 62L6 62Z", SHADE2)],
        details_ol=[("M47 43C50 46.5 51 50.5 50 54.3", INK, 1.4),
                    ("M14 50L24 41L27 44L36 40L32 49L22 52Z", "#ffffff", 0),
                    ("M35 37.5L39 35.5M38.5 40L42.5 38.5", INK, 1.5)],
        hole=ragged_hole(50, 49, 5.8, 4.4),
        flap=("M7 53.5L38 53.5L57.5 56.5C59 57 58.5 59.5 56.5 59.5L9 58.5C7.5 58.5 6.5 57.5 "
              "6.5 56L6.5 54.5C6.5 54 6.7 53.5 7 53.5Z"
              "M10 58L15 58L14.2 61.5L10.8 61.5Z M22 58L27 58L26.2 61.5L22.8 61.5Z",
              "M38 53.7L56.5 53.7L56.5 56.3Z"),
        scuffs=[(40, 48, 4), (15, 44, 3)]))
    return models


def scuff_marks(x, y, r):
    return path(smooth_closed([(x - r, y), (x - r * 0.2, y - r * 0.7), (x + r, y - r * 0.3),
                               (x + r * 0.6, y + r * 0.6), (x - r * 0.4, y + r * 0.5)], 0.8),
                "#d2d2d2")


def boot(t, model, stage):
    shift = 'transform="translate(3 2)"'
    upper, sole = model.upper, model.sole
    gap = None
    if stage == 2 and model.flap:
        sole, gap = model.flap
    hole = model.hole if stage == 2 else None
    upper_cut = upper + (hole or "")
    bg = ['<defs><clipPath id="bt"><path d="%s" clip-rule="evenodd"/></clipPath></defs>'
          % upper_cut,
          path(upper_cut, WHITE, extra='fill-rule="evenodd"'),
          clipped("bt", [path(d, c) for d, c in model.details_bg if not d.startswith("M6")]),
          path(sole, WHITE)]
    sole_shade = [d for d, c in model.details_bg if d.startswith("M6")]
    if sole_shade:
        bg.append('<clipPath id="sl"><path d="%s"/></clipPath>' % sole)
        bg.append(clipped("sl", [path(d, c) for d, c in model.details_bg if d.startswith("M6")]))
    if stage >= 1:
        bg.append(clipped("bt", [scuff_marks(x, y, r) for x, y, r in model.scuffs]))
    ap = getattr(model, "ankle_patch", None)
    if ap:
        bg.append(circle(ap[0], ap[1], ap[2], SHADE))
    ol = []
    details = []
    for d, c, wdt in model.details_ol:
        if wdt <= 0:
            if c != "none":
                details.append(path(d, c, INK, 1.3))
            continue
        details.append(path(d, None, c, wdt))
    if hole:
        # Nothing is drawn across the hole: the sock shows through it.
        ol.append('<clipPath id="nohole"><path d="M-2 -2H70V66H-2Z%s" clip-rule="evenodd"/>'
                  '</clipPath>' % hole)
        ol.append(clipped("nohole", details))
    else:
        ol += details
    if ap:
        ol.append(circle(ap[0], ap[1], ap[2], None, INK, 1.5))
        ol.append(path("M%s %sl2 -2.5l2 2.5" % (f(ap[0] - 2), f(ap[1] + 1)), None, INK, 1.2))
    ol.append(path(upper, None, INK, LINE))
    ol.append(path(sole, None, INK, LINE))
    if stage >= 1:
        # Scratches and a split seam.
        for x, y, r in model.scuffs:
            ol.append(path("M%s %sL%s %sM%s %sL%s %s" % (
                f(x - r * 0.7), f(y - r * 0.2), f(x + r * 0.4), f(y - r * 0.6),
                f(x - r * 0.3), f(y + r * 0.3), f(x + r * 0.6), f(y)), None, "#555555", 0.9))
    if stage == 1:
        sx, sy, _ = model.scuffs[0]
        ol.append(polyline([(sx - 4, sy + 4), (sx - 2, sy + 2.5), (sx - 0.5, sy + 4.5),
                            (sx + 1.5, sy + 3)], INK, 1.1))
    if stage == 2:
        if hole:
            ol.append(path(hole, None, INK, 1.9))
        if gap:
            ol.append(path(gap, "#2b2b2b"))
        # A broken lace end hanging loose on the laced boots.
        if t in (0, 2):
            ol.append(path("M36 34C39 33 41 35 40.5 38.5", None, INK, 1.3))
    write(SHEET, "boot_%d_bg_%d" % (t, stage), SOCK_W, SOCK_H, group(bg, shift))
    write(SHEET, "boot_%d_ol_%d" % (t, stage), SOCK_W, SOCK_H, group(ol, shift))


# ---------------------------------------------------------------------------------------------
# Trousers. The kicking thigh enters at x = 29, the standing one at x = 71 (each about 30 wide);
# the top 15 points are above the screen.

def pants_outline(hem, crotch, flare=0.0):
    """Two leg tubes: the outer hems flare out a little, the inner ones leave a gap."""
    return rounded_poly([(7, 3.5), (89, 3.5), (92 + flare, hem - 2), (54, hem), (50, crotch),
                         (46, hem), (4 - flare, hem - 2)], [3, 3, 3, 2, 5, 2, 3])


def side_x(y, hem, flare):
    """x of the left outer edge at height y (the right one mirrors it)."""
    return 7 + (4 - flare - 7) * (y - 2) / float(hem - 4)


def inseam_x(y, hem, crotch):
    return 50 - 4 * (y - crotch) / float(hem - crotch)


def hem_line(hem, crotch, inset, flare=0.0):
    """A line `inset` above the hem across both tubes, following the tubes' slant."""
    yo = hem - 2 - inset
    yi = hem - inset
    xo = side_x(yo, hem, flare) + 0.6
    xi = inseam_x(yi, hem, crotch) - 0.6
    return "M%s %sL%s %sM%s %sL%s %s" % (f(xo), f(yo), f(xi), f(yi), f(100 - xi), f(yi),
                                         f(96 - xo), f(yo))


def pants(t):
    w, h = PANTS_W, PANTS_H
    bg, ol = [], []
    if t == 0:
        # Plain shorts: waistband with belt loops, fly, side pockets, turned-up hems.
        hem, cr = 124, 100
        d = pants_outline(hem, cr)
        bg += [path(d, WHITE), clip_def("p", d),
               clipped("p", [rect(0, 0, 96, 26, 0, SHADE),
                             path("M0 %sL96 %sL96 144L0 144Z" % (hem - 12, hem - 12), SHADE),
                             path("M42 26C43 55 46 80 50 %sL50 26Z" % cr, "#efefef")])]
        ol += [path("M5.8 26L90.2 26", None, INK, 1.6),
               path("M20 16L20 27M50 16L50 27M76 16L76 27", None, INK, 1.4),
               path("M50 27L50 54C50 60 46 62 42 60", None, INK, 1.4),
               path("M6.2 30C14 34 19 40 21 50M89.8 30C82 34 77 40 75 50", None, INK, 1.4),
               path(hem_line(hem, cr, 11), None, INK, 1.4),
               path(d, None, INK, LINE)]
    elif t == 1:
        # Denim cut-offs: frayed hems, golden stitching and rivets, a coin pocket.
        hem, cr = 130, 104
        # Frayed hems: zigzags from the inseam out to the side seam of each tube.
        n = 8
        zig = [(45.5 - i * (41.0 / n), hem - (i * 2.0 / n) - (3.2 if i % 2 else 0))
               for i in range(n + 1)]
        zig_r = [(96 - x, y) for x, y in reversed(zig)]
        pts_ = ([(7, 3.5), (89, 3.5)] + zig_r[:-1] + [(54.5, hem), (50, cr)] + zig)
        radii = [3, 3] + [0.8] * (len(zig_r) - 1) + [1, 5] + [0.8] * len(zig)
        d = rounded_poly(pts_, radii)
        bg += [path(d, WHITE), clip_def("p", d),
               clipped("p", [rect(0, 0, 96, 25, 0, SHADE),
                             path("M0 %sL96 %sL96 144L0 144Z" % (hem - 10, hem - 10), "#ececec"),
                             path("M58 40C66 38 72 44 73 60C70 70 64 76 58 80Z", "#eeeeee")])]
        stitch = "#d9a03f"
        fray = []
        for x, y in zig[1:-1]:
            for xx in (x, 96 - x):
                fray.append("M%s %sL%s %s" % (f(xx), f(y - 4), f(xx + 0.4), f(y + 2.2)))
        ol += [path("M5.7 25L90.3 25", None, INK, 1.6),
               path("M6 28.5L90 28.5", None, stitch, 1.1, 'stroke-dasharray="2.2 1.8"'),
               path("M18 15L18 26M48 15L48 26M78 15L78 26", None, INK, 1.3),
               path("M51 26L51 58C51 63 47 65 43 63", None, INK, 1.4),
               path("M54 26L54 60C54 66 50 69 44.5 67.5", None, stitch, 1.0,
                    'stroke-dasharray="2 1.6"'),
               path("M6 30C15 33 21 40 23 49M90 30C81 33 75 40 73 49", None, INK, 1.4),
               path("M8 33C16 36 20 41 21.5 48M88 33C80 36 76 41 74.5 48", None, stitch, 0.9,
                    'stroke-dasharray="2 1.6"'),
               path("M79 32L86 31L86.5 40L80 41Z", None, stitch, 0.9,
                    'stroke-dasharray="1.8 1.4"'),
               circle(22.5, 48.5, 1.4, stitch, INK, 0.6),
               circle(73.5, 48.5, 1.4, stitch, INK, 0.6),
               path(hem_line(hem, cr, 12), None, stitch, 1.0, 'stroke-dasharray="2 1.6"'),
               path("".join(fray), None, "#5b6f86", 1.0),
               path(d, None, INK, LINE)]
    elif t == 2:
        # Track shorts: elastic waist with drawstring, two white stripes down each side.
        hem, cr, fl = 120, 98, 0.5
        d = pants_outline(hem, cr, fl)
        bg += [path(d, WHITE), clip_def("p", d),
               clipped("p", [rect(0, 0, 96, 27, 0, SHADE),
                             path("".join("M0 %sL96 %sL96 %sL0 %sZ" % (y, y, y + 1.4, y + 1.4)
                                          for y in (17, 21)), SHADE2),
                             path("M0 %sL96 %sL96 144L0 144Z" % (hem - 8, hem - 8), SHADE)])]
        ol += [path("M5.8 27L90.2 27", None, INK, 1.6)]
        for k in (4.5, 10.5):
            y0, y1 = 27.8, hem - 3.5
            x0 = side_x(y0, hem, fl) + k
            x1 = side_x(y1, hem, fl) + k
            for mirror in (False, True):
                xs = [x0, x0 + 3.2, x1 + 3.2, x1]
                if mirror:
                    xs = [96 - x for x in xs]
                stripe = "M%s %sL%s %sL%s %sL%s %sZ" % (f(xs[0]), f(y0), f(xs[1]), f(y0),
                                                        f(xs[2]), f(y1), f(xs[3]), f(y1))
                ol.append(path(stripe, WHITE, INK, 1.0))
        ol += [path("M46 27C45 33 42 37 40 40M50 27C51 33 54 37 56 40", None, WHITE, 2.0),
               path("M46 27C45 33 42 37 40 40M50 27C51 33 54 37 56 40", None, INK, 0.6),
               circle(40, 40.5, 1.8, WHITE, INK, 0.8), circle(56, 40.5, 1.8, WHITE, INK, 0.8),
               path(d, None, INK, LINE)]
    elif t == 3:
        # Ripped cargo shorts: flap pockets, a hole over the kicking thigh, a patch.
        hem, cr = 126, 102
        hole = smooth_closed([(20, 84), (27, 80), (35, 83), (37, 90), (30, 96), (22, 94),
                              (18.5, 89)], 0.8)
        d = pants_outline(hem, cr)
        bg += [path(d + hole, WHITE, extra='fill-rule="evenodd"'), clip_def("p", d),
               clipped("p", [rect(0, 0, 96, 24, 0, SHADE),
                             rect(60, 60, 26, 24, 3, SHADE),
                             rect(60, 60, 26, 8, 3, SHADE2),
                             rect(63, 96, 14, 12, 1.5, "#ececec"),
                             path("M0 %sL96 %sL96 144L0 144Z" % (hem - 10, hem - 10), SHADE)])]
        ol += [path("M5.8 24L90.2 24", None, INK, 1.6),
               path("M20 14L20 25M50 14L50 25M76 14L76 25", None, INK, 1.4),
               path("M50 25L50 52C50 58 46 60 42 58", None, INK, 1.4),
               rect(60, 60, 26, 24, 3, None, INK, 1.5),
               path("M60 68L86 68", None, INK, 1.3), circle(73, 65, 1.4, INK),
               rect(63, 96, 14, 12, 1.5, None, INK, 1.2, 'stroke-dasharray="2 1.5"'),
               path(hole, None, INK, 1.9),
               path("M22 86.5L33 92M24 92.5L34 86", None, "#8a8a8a", 0.9),
               path("M12 %sL15 %sL18 %s" % (hem - 2, hem - 10, hem - 1.5), None, INK, 1.4),
               path(hem_line(hem, cr, 10), None, INK, 1.4),
               path(d, None, INK, LINE)]
    else:
        # Sport shorts: long and wide with side splits, white piping, a star emblem.
        hem, cr = 134, 110
        d = rounded_poly([(7, 3.5), (89, 3.5), (92.6, hem - 2), (84, hem - 1.5), (82, hem - 8),
                          (80, hem - 1), (54.5, hem), (50, cr), (45.5, hem), (16, hem - 1),
                          (14, hem - 8), (12, hem - 1.5), (3.4, hem - 2)],
                         [3, 3, 2, 1, 0.5, 1, 2, 5, 2, 1, 0.5, 1, 2])
        bg += [path(d, WHITE), clip_def("p", d),
               clipped("p", [rect(0, 0, 96, 28, 0, SHADE),
                             path("M0 %sL96 %sL96 144L0 144Z" % (hem - 9, hem - 9), SHADE)])]
        ol += [path("M5.5 28L90.5 28", None, INK, 1.6),
               path("M6 22L90 22", None, WHITE, 2.4),
               path("M4 %sL13 %sM17 %sL45.8 %sM50.2 %sL79 %sM83 %sL92 %s" % (
                   hem - 6, hem - 5.6, hem - 5.4, hem - 4.6, hem - 4.6, hem - 5.4, hem - 5.6,
                   hem - 6), None, WHITE, 2.4),
               path("M6.6 30C5.5 70 4.2 100 3.6 %sM89.4 30C90.5 70 91.8 100 92.4 %s" % (
                   hem - 8, hem - 8), None, WHITE, 3.0),
               path("M6.6 30C5.5 70 4.2 100 3.6 %sM89.4 30C90.5 70 91.8 100 92.4 %s" % (
                   hem - 8, hem - 8), None, INK, 0.7),
               path(rounded_poly([(71, 41), (73.3, 46), (78.5, 46.4), (74.5, 49.8), (76, 55),
                                  (71, 52), (66, 55), (67.5, 49.8), (63.5, 46.4), (68.7, 46)],
                                 0.8), WHITE, INK, 1.2),
               path(d, None, INK, LINE)]
    write(SHEET, "pants_%d_bg" % t, w, h, "".join(bg))
    write(SHEET, "pants_%d_ol" % t, w, h, "".join(ol))


def main():
    leg_up()
    leg_down()
    hair()
    cast()
    for s in range(3):
        sock(s)
    for t, m in enumerate(boot_models()):
        for s in range(3):
            boot(t, m, s)
    for t in range(5):
        pants(t)


if __name__ == "__main__":
    main()
