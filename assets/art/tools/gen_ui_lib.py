"""Shared helpers for the UI and outfit art generators (sheets default1 and default2).

Standard library only and deterministic: no random numbers, no clock, no fonts. Lettering is
drawn with a small stroke alphabet (round-capped strokes, outlined by drawing the same strokes
wider and darker underneath), so the art never depends on the fonts installed on a machine.
"""

import math
import os

INK = "#2b2b2b"  # outline colour of every frame
LINE = 2.75  # standard outline width in points at 1x
WHITE = "#ffffff"
SHADE = "#e4e4e4"  # light shading inside tinted frames (multiplies into a darker tint)
SHADE2 = "#cfcfcf"  # deeper shading inside tinted frames

# Palette colours used untinted in coloured frames.
RED = "#cf0010"  # intro background red
GOLD = "#fad232"  # button face / prize box front
COIN = "#f9d626"
LIGHT = "#f4f4f4"  # scene background
TEXT = "#373737"
GREEN = "#45981a"
ORANGE = "#dd7b19"
CYAN = "#11a0c1"
BLUE = "#3977e4"
NAVY = "#0e3d60"
PINK = "#cc4aa8"

ART_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def f(v):
    """A number as short SVG text: at most two decimals, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def svg(w, h, body):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
        "%s\n</svg>\n" % (f(w), f(h), f(w), f(h), body)
    )


def write(sheet, name, w, h, body):
    """Writes assets/art/<sheet>/<name>.svg of w x h points."""
    folder = os.path.join(ART_DIR, sheet)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".svg")
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(svg(w, h, body))
    return path


def attrs(fill=None, stroke=None, width=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s"' % stroke)
        a.append('stroke-width="%s"' % f(width if width is not None else LINE))
        a.append('stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=None, width=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, width, extra))


def rect(x, y, w, h, r, fill=None, stroke=None, width=None, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), attrs(fill, stroke, width, extra))


def circle(cx, cy, r, fill=None, stroke=None, width=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (
        f(cx), f(cy), f(r), attrs(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, width, extra))


def line(x1, y1, x2, y2, stroke=INK, width=LINE, extra=""):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, width, extra)


def polyline(points, stroke=INK, width=LINE, extra=""):
    return path("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points), None, stroke,
                width, extra)


def group(children, extra=""):
    return "<g %s>%s</g>" % (extra, "".join(children)) if extra else "<g>%s</g>" % "".join(
        children)


def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]),
                                          f(p2[1])))
    d.append("Z")
    return "".join(d)


def smooth_open(points, tension=1.0):
    """Open Catmull-Rom curve through the points (end tangents mirrored)."""
    n = len(points)
    ext = [points[0]] + list(points) + [points[-1]]
    d = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    for i in range(1, n):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]),
                                          f(p2[1])))
    return "".join(d)


def rounded_poly(points, radius, closed=True):
    """Polygon whose corners are rounded off by quadratic curves of about `radius` points.

    `radius` may be a number or a list with one radius per corner (0 keeps the corner sharp)."""
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    d = []
    rng = range(n) if closed else range(1, n - 1)
    if not closed:
        d.append("M%s %s" % (f(points[0][0]), f(points[0][1])))
    first = True
    for i in rng:
        p = points[i]
        a = points[(i - 1) % n]
        b = points[(i + 1) % n]
        r = radii[i]
        la = math.hypot(a[0] - p[0], a[1] - p[1])
        lb = math.hypot(b[0] - p[0], b[1] - p[1])
        ra = min(r, la * 0.5)
        rb = min(r, lb * 0.5)
        pa = (p[0] + (a[0] - p[0]) * ra / la, p[1] + (a[1] - p[1]) * ra / la) if la else p
        pb = (p[0] + (b[0] - p[0]) * rb / lb, p[1] + (b[1] - p[1]) * rb / lb) if lb else p
        if first and closed:
            d.append("M%s %s" % (f(pa[0]), f(pa[1])))
        else:
            d.append("L%s %s" % (f(pa[0]), f(pa[1])))
        first = False
        if r > 0:
            d.append("Q%s %s %s %s" % (f(p[0]), f(p[1]), f(pb[0]), f(pb[1])))
        else:
            d.append("L%s %s" % (f(pb[0]), f(pb[1])))
    if closed:
        d.append("Z")
    else:
        d.append("L%s %s" % (f(points[-1][0]), f(points[-1][1])))
    return "".join(d)


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def wedge(cx, cy, r_in, r_out, a0, a1):
    """Ring sector from angle a0 to a1 (degrees, SVG orientation: clockwise from +x)."""
    p0 = arc_point(cx, cy, r_out, a0)
    p1 = arc_point(cx, cy, r_out, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    if r_in <= 0:
        return "M%s %sL%s %sA%s %s 0 %d 1 %s %sZ" % (
            f(cx), f(cy), f(p0[0]), f(p0[1]), f(r_out), f(r_out), large, f(p1[0]), f(p1[1]))
    q1 = arc_point(cx, cy, r_in, a1)
    q0 = arc_point(cx, cy, r_in, a0)
    return "M%s %sA%s %s 0 %d 1 %s %sL%s %sA%s %s 0 %d 0 %s %sZ" % (
        f(p0[0]), f(p0[1]), f(r_out), f(r_out), large, f(p1[0]), f(p1[1]), f(q1[0]), f(q1[1]),
        f(r_in), f(r_in), large, f(q0[0]), f(q0[1]))


# ---------------------------------------------------------------------------------------------
# Stroke alphabet. Each glyph: (advance width, path data in a box 0..w by 0..1, y down) at cap
# height 1. Strokes are drawn with round caps and joins, so the letters come out bubbly.

GLYPHS = {
    "A": (0.72, "M0 1L0.36 0L0.72 1M0.15 0.62L0.57 0.62"),
    "B": (0.62, "M0 1L0 0L0.32 0A0.24 0.24 0 0 1 0.32 0.48L0 0.48M0.32 0.48A0.26 0.26 0 0 1 "
                "0.32 1L0 1"),
    "C": (0.7, "M0.68 0.2A0.42 0.5 0 1 0 0.68 0.8"),
    "D": (0.7, "M0 0L0 1L0.22 1A0.48 0.5 0 0 0 0.22 0Z"),
    "E": (0.58, "M0.58 0L0 0L0 1L0.58 1M0 0.5L0.46 0.5"),
    "G": (0.74, "M0.7 0.18A0.42 0.5 0 1 0 0.74 0.62L0.74 0.56L0.42 0.56"),
    "H": (0.66, "M0 0L0 1M0.66 0L0.66 1M0 0.5L0.66 0.5"),
    "I": (0.0, "M0 0L0 1"),
    "L": (0.54, "M0 0L0 1L0.54 1"),
    "M": (0.86, "M0 1L0 0L0.43 0.58L0.86 0L0.86 1"),
    "N": (0.68, "M0 1L0 0L0.68 1L0.68 0"),
    "O": (0.84, "M0.42 0A0.42 0.5 0 1 0 0.42 1A0.42 0.5 0 1 0 0.42 0Z"),
    "R": (0.64, "M0 1L0 0L0.36 0A0.25 0.25 0 0 1 0.36 0.5L0 0.5M0.3 0.5L0.64 1"),
    "S": (0.62, "M0.6 0.14C0.48 -0.03 0.04 -0.04 0.04 0.25C0.04 0.5 0.62 0.46 0.62 0.74"
                "C0.62 1.04 0.14 1.04 0.01 0.84"),
    "T": (0.7, "M0 0L0.7 0M0.35 0L0.35 1"),
    "W": (0.96, "M0 0L0.2 1L0.48 0.42L0.76 1L0.96 0"),
    "Y": (0.7, "M0 0L0.35 0.5L0.7 0M0.35 0.5L0.35 1"),
    "!": (0.0, "M0 0L0 0.62M0 0.98L0 1"),
    " ": (0.36, ""),
}


def text_layout(text, cap, weight, spacing=None):
    """Lays out `text` at cap height `cap` with strokes `weight` wide.

    Returns (list of (x offset, glyph path data scaled into points), total width). The x offset
    is where the glyph box starts; the ink reaches weight/2 further on each side."""
    gap = spacing if spacing is not None else weight * 0.3
    out = []
    x = weight * 0.5
    for ch in text:
        w, d = GLYPHS[ch]
        if d:
            out.append((x, d, w))
        x += w * cap + weight + gap
    return out, x - gap - weight * 0.5


def text_strokes(text, x0, y0, cap, weight, spacing=None, jiggle=0.0):
    """Transformed glyph groups for the text whose ink box starts at (x0, y0) (top-left).

    jiggle: alternating per-letter tilt in degrees (a cartoon bounce)."""
    layout, width = text_layout(text, cap, weight, spacing)
    items = []
    for i, (x, d, w) in enumerate(layout):
        tx = x0 + x
        ty = y0 + weight * 0.5
        rot = jiggle * (1 if i % 2 == 0 else -1)
        cx = w * cap * 0.5
        t = "translate(%s %s) rotate(%s %s %s) scale(%s)" % (
            f(tx), f(ty), f(rot), f(cx), f(cap * 0.5), f(cap))
        items.append((t, d))
    return items, width + weight, cap + weight


def lettering(items, weight, fill, outline=INK, outline_w=None, shadow=None, shadow_dx=0.0,
              shadow_dy=0.0, highlight=None):
    """Draws glyph groups from text_strokes as cartoon letters: shadow, outline, fill."""
    ow = outline_w if outline_w is not None else weight * 0.45
    layers = []

    def layer(colour, width, dx=0.0, dy=0.0):
        g = []
        for t, d in items:
            # Stroke widths are given in points; the glyph is scaled by cap, so divide back.
            cap = float(t.split("scale(")[1].rstrip(")"))
            g.append('<g transform="translate(%s %s) %s"><path d="%s" fill="none" stroke="%s" '
                     'stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/></g>'
                     % (f(dx), f(dy), t, d, colour, f(width / cap)))
        return "".join(g)

    if shadow:
        layers.append(layer(shadow, weight + 2 * ow, shadow_dx, shadow_dy))
    layers.append(layer(outline, weight + 2 * ow))
    layers.append(layer(fill, weight))
    if highlight:
        layers.append(layer(highlight, weight * 0.28, -weight * 0.12, -weight * 0.14))
    return "".join(layers)


def text_width(text, cap, weight, spacing=None):
    return text_layout(text, cap, weight, spacing)[1] + weight
