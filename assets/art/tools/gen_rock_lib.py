"""Shared drawing helpers for the rock and burst generators.

Everything here is plain geometry and SVG text building, standard library only, and fully
deterministic: random numbers come from Rng, which only uses Random.random() so the same seed
gives the same art on every Python version.
"""

import math
import os
import random

INK = "#2b2b2b"  # the game's outline colour


class Rng:
    """Seeded random numbers built on random() alone (its sequence is stable across versions)."""

    def __init__(self, seed):
        self._r = random.Random(seed)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self._r.random()

    def integer(self, lo, hi):
        """Uniform integer, both bounds included."""
        return min(hi, lo + int(self._r.random() * (hi - lo + 1)))

    def pick(self, items):
        return items[self.integer(0, len(items) - 1)]

    def chance(self, p):
        return self._r.random() < p


def f(v):
    """Compact number text: two decimals, no trailing zeros, no negative zero."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly_d(points, closed=True):
    """Path data through the points with straight segments."""
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + ("Z" if closed else "")


def smooth_closed_d(points, tension=1.0):
    """Closed Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0, p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0, p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + "Z"


def smooth_open_d(points, tension=1.0):
    """Open Catmull-Rom curve through the points (end points doubled)."""
    n = len(points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6.0, p1[1] + (p2[1] - p0[1]) * tension / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6.0, p2[1] - (p3[1] - p1[1]) * tension / 6.0)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def sample_closed_spline(points, per_segment=12):
    """Dense polygon along the closed Catmull-Rom curve through the points."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        for k in range(per_segment):
            t = k / float(per_segment)
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t
                       + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t
                       + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    return out


def blob_points(cx, cy, rx, ry, n, jitter, rng, rot=0.0):
    """n points around an ellipse with radial jitter (fraction of the radius)."""
    out = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n + rng.uniform(-0.25, 0.25) * 2 * math.pi / n
        k = 1.0 + rng.uniform(-jitter, jitter)
        out.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return out


def blob_d(cx, cy, rx, ry, n, jitter, rng, rot=0.0):
    return smooth_closed_d(blob_points(cx, cy, rx, ry, n, jitter, rng, rot))


def star_points(cx, cy, r_out, r_in, n, rot=-math.pi / 2):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        out.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return out


def sparkle_d(cx, cy, r, w=0.28):
    """Four-pointed twinkle star with concave sides."""
    k = r * w
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))


def rotate_pt(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def polygon_area(points):
    a = 0.0
    for i in range(len(points)):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % len(points)]
        a += x1 * y2 - x2 * y1
    return a / 2.0


def centroid(points):
    sx = sum(p[0] for p in points)
    sy = sum(p[1] for p in points)
    return (sx / len(points), sy / len(points))


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def svg_doc(w, h, body, defs=""):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (w, h, w, h))
    if defs:
        head += "<defs>\n" + defs + "</defs>\n"
    return head + body + "</svg>\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def art_dir(sheet):
    """assets/art/<sheet>, found from this script's own place."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), sheet)
