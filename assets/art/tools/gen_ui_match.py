"""Writes the match gauges of sheet default2: the kick-o-meter dial and needle, and the life
bar's fill and outline.

Run from anywhere: python3 assets/art/tools/gen_ui_match.py

The meter's needle turns about the left end of meter_line, which the game puts on the middle of
meter_bg's left edge; the needle sweeps from -80 degrees (straight up and a little right, a
leg at rest) through 0 (right) to +80 (down), so the dial is the right half of a disc centred
on that edge. The hurt threshold (swing 20 of 60) sits at -26.7 degrees: green above it (safe
kicks), yellow and then red below it (strong kicks that hurt the leg).
"""

from gen_ui_lib import (GREEN, INK, LINE, RED, WHITE, arc_point, circle, f, path, rect,
                        wedge, write)

SHEET = "default2"

METER_W, METER_H = 64, 128
CX, CY = 0.0, 64.0  # the needle's pivot: middle of the left edge
R_OUT = 60.0
FLAT = 4.0  # the dial's straight back edge, just inside the canvas

NEEDLE_W, NEEDLE_H = 54, 12

BAR_W, BAR_H = 96, 18


def meter():
    body = []
    # Cream face: the half disc cut at x = FLAT.
    top = arc_point(CX, CY, R_OUT, -87.1)
    bot = arc_point(CX, CY, R_OUT, 87.1)
    face = "M%s %sL%s %sA%s %s 0 0 1 %s %sZ" % (f(FLAT), f(bot[1]), f(FLAT), f(top[1]),
                                                f(R_OUT), f(R_OUT), f(bot[0]), f(bot[1]))
    body.append('<clipPath id="dial"><path d="%s"/></clipPath>' % face)
    body.append(path(face, "#fff7e0"))
    zones = [(-80, -26.7, GREEN), (-26.7, 26.7, "#fad232"), (26.7, 80, RED)]
    inner = []
    for a0, a1, col in zones:
        inner.append(path(wedge(CX, CY, 30, R_OUT - 6, a0, a1), col))
    # Lighter inner edge of the bands.
    for a0, a1, col in zones:
        inner.append(path(wedge(CX, CY, 30, 35, a0, a1), WHITE, extra='fill-opacity="0.35"'))
    # Ticks every 20 degrees of needle travel, longer at the zone edges.
    for a in range(-80, 81, 20):
        p0 = arc_point(CX, CY, R_OUT - 6, a)
        p1 = arc_point(CX, CY, R_OUT - 13, a)
        inner.append(path("M%s %sL%s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), None, INK,
                          1.6))
    for a in (-26.7, 26.7):
        p0 = arc_point(CX, CY, R_OUT - 3, a)
        p1 = arc_point(CX, CY, 28, a)
        inner.append(path("M%s %sL%s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])), None, INK,
                          2.0))
    inner.append(path("M%s %sA%s %s 0 0 1 %s %s" % (
        f(arc_point(CX, CY, R_OUT - 6, -80)[0]), f(arc_point(CX, CY, R_OUT - 6, -80)[1]),
        f(R_OUT - 6), f(R_OUT - 6), f(arc_point(CX, CY, R_OUT - 6, 80)[0]),
        f(arc_point(CX, CY, R_OUT - 6, 80)[1])), None, INK, 1.4))
    # A small lightning mark in the red zone and a check mark in the green one.
    bolt = "M33 92L40 96L37.5 98.5L44 104L34.5 99.5L37 97Z"
    inner.append(path(bolt, WHITE, INK, 1.1))
    inner.append(path("M30 30L33.5 33.5L40 25", None, WHITE, 2.6))
    body.append('<g clip-path="url(#dial)">%s</g>' % "".join(inner))
    # Hub under the needle's base.
    body.append(path("M%s %sA9 9 0 0 1 %s %sZ" % (f(FLAT), f(CY - 9), f(FLAT), f(CY + 9)),
                     "#3a3a3a"))
    body.append(path(face, None, INK, LINE))
    write(SHEET, "meter_bg", METER_W, METER_H, "".join(body))


def needle():
    h2 = NEEDLE_H / 2.0
    d = "M3.2 %sL%s %sL%s %sL%s %sL3.2 %sZ" % (
        f(h2 - 2.6), f(NEEDLE_W - 8), f(h2 - 1.2), f(NEEDLE_W - 2.2), f(h2),
        f(NEEDLE_W - 8), f(h2 + 1.2), f(h2 + 2.6))
    body = [path(d, RED, INK, 1.5),
            circle(4.8, h2, 2.2, "#ffffff", INK, 1.0)]
    write(SHEET, "meter_line", NEEDLE_W, NEEDLE_H, "".join(body))


def life_bar():
    x, y, w, h, r = 3.5, 3.5, BAR_W - 7, BAR_H - 7, 5.5
    fill = [rect(x, y, w, h, r, WHITE),
            '<clipPath id="bar"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
            % (f(x), f(y), f(w), f(h), f(r)),
            '<g clip-path="url(#bar)">%s%s</g>' % (
                rect(0, y + h * 0.62, BAR_W, BAR_H, 0, "#d6d6d6"),
                rect(x + 4, y + 2, w - 8, 1.6, 0.8, "#ffffff"))]
    write(SHEET, "lifebar_bg", BAR_W, BAR_H, "".join(fill))
    write(SHEET, "lifebar_ol", BAR_W, BAR_H, rect(x, y, w, h, r, None, INK, 3))


def main():
    meter()
    needle()
    life_bar()


if __name__ == "__main__":
    main()
