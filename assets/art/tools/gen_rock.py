#!/usr/bin/env python3
"""Writes the rock frames: the shape stencils rock_bg_0..5 and their outlines rock_ol_0..5
(texture1), the 25 surface textures rock_texture_N (texture1, drawn by gen_rock_textures.py) and
the pre-composed share pictures qm_share_rock_N (texture2: texture clipped by the whole shape,
with the outline on top).

The rock is an 86 x 70 point boulder centred in a 96 x 84 canvas. The texture is a 96 x 96
square centred on the same point, so it covers the shape with room to spare. Damage stages add
up: every stage keeps the chips and cracks of the one before and adds more; from stage 3 on the
main crack opens into a gap, stage 4 loses its top-right corner and stage 5 is split in two.

Run: python3 assets/art/tools/gen_rock.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_rock_lib as L  # noqa: E402
import gen_rock_textures as T  # noqa: E402

RW, RH = 96, 84        # shape / outline canvas
TEX = T.SIZE           # texture canvas (square)
OUTLINE = 3.0          # rock outline width
CRACK = 2.2            # hairline crack width
MARGIN = 2.0           # transparent margin the outline must keep inside the canvas

# Control points of the whole boulder, clockwise on screen from the upper left.
BASE_CTRL = [(14, 28), (26, 13), (44, 7), (62, 9), (78, 18), (88, 34), (90, 50), (84, 66),
             (68, 75), (48, 77), (28, 76), (12, 68), (6, 52), (8, 38)]

# Crack paths; every stage shows a longer or wider piece of the same paths.
CRACK_A = [(32, 10), (35, 20), (31, 28), (40, 36), (45, 48), (54, 55), (57, 66), (62, 76)]
CRACK_A1 = [(40, 36), (31, 43), (23, 41), (18, 46)]
CRACK_A2 = [(45, 48), (38, 57), (40, 64)]
CRACK_B = [(90, 46), (81, 47), (75, 42), (67, 47), (59, 45)]
CRACK_B1 = [(75, 42), (72, 35)]
CRACK_C = [(12.5, 68), (19, 62), (24, 65), (31, 58)]

# Chips: two boundary points (in boundary order) and the broken edge between them.
CHIP1_SMALL = ((79, 19), (86, 29), [(80.5, 24), (84, 25)])
CHIP1_BIG = ((78, 18), (87, 31), [(78.5, 25), (83, 24.5), (84, 30)])
CHUNK = ((62, 9), (89.5, 41), [(63.5, 14), (68, 17), (70, 24), (76.5, 27.5), (81.5, 35),
                                (86.5, 37.5)])
CHIP2_SMALL = ((26, 76), (17, 72), [(23, 72.5), (19.5, 71)])
CHIP2_BIG = ((27, 76), (15.5, 71), [(24.5, 71), (19.5, 68.5)])
CHIP3 = ((6.3, 47), (7.2, 36.5), [(10.5, 45), (11, 40)])
CHIP4 = ((40, 7.3), (51, 7.5), [(43, 11), (47.5, 10.5)])
CHIP5 = ((80.5, 69.5), (72, 73.8), [(77.5, 67), (74, 69.5)])

SPLIT_WIDTHS = [7.5, 6.5, 5.5, 5, 4.5, 4, 4, 4]
SPLIT_PIVOT = (62, 76)
SPLIT_TURN = 2.2  # degrees each half turns away from the other


def base_polygon():
    return L.sample_closed_spline(BASE_CTRL, 10)


def nearest_index(poly, p):
    best, bi = None, 0
    for i, q in enumerate(poly):
        d = (q[0] - p[0]) ** 2 + (q[1] - p[1]) ** 2
        if best is None or d < best:
            best, bi = d, i
    return bi


def forward_slice(poly, i, j):
    """poly[i..j] inclusive, walking forward and wrapping."""
    n = len(poly)
    out = [poly[i]]
    k = i
    while k != j:
        k = (k + 1) % n
        out.append(poly[k])
    return out


def chip(poly, chip_def):
    a, b, inner = chip_def
    n = len(poly)
    ia, ib = nearest_index(poly, a), nearest_index(poly, b)
    if (ib - ia) % n > n // 2:
        ia, ib = ib, ia
        inner = list(reversed(inner))
    kept = forward_slice(poly, ib, ia)  # the rest of the boundary, from b round to a
    return kept + list(inner)


def offsets(path, widths):
    """Left and right edges of a crack of the given widths along a polyline."""
    left, right = [], []
    n = len(path)
    for i, p in enumerate(path):
        q0 = path[max(i - 1, 0)]
        q1 = path[min(i + 1, n - 1)]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        h = widths[i] / 2.0
        left.append((p[0] + nx * h, p[1] + ny * h))
        right.append((p[0] - nx * h, p[1] - ny * h))
    return left, right


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def notch(poly, path, widths):
    """Opens a crack that starts at the boundary into a wedge-shaped gap in the polygon."""
    n = len(poly)
    i0 = nearest_index(poly, path[0])
    mouth = poly[i0]
    path = [mouth] + list(path[1:])
    left, right = offsets(path, widths)
    r = widths[0] / 2.0 + 0.6
    lo = i0
    while dist(poly[(lo - 1) % n], mouth) < r:
        lo = (lo - 1) % n
    hi = i0
    while dist(poly[(hi + 1) % n], mouth) < r:
        hi = (hi + 1) % n
    before = poly[(lo - 1) % n]
    tip = path[-1]
    seq_l = left[:-1] + [tip] + list(reversed(right[:-1]))
    seq_r = right[:-1] + [tip] + list(reversed(left[:-1]))
    seq = seq_l if dist(seq_l[0], before) <= dist(seq_r[0], before) else seq_r
    kept = forward_slice(poly, (hi + 1) % n, (lo - 1) % n)
    return kept + seq


def point_in_poly(p, poly):
    x, y = p
    inside = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xi = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if xi > x:
                inside = not inside
    return inside


def split(poly, path, widths):
    """Cuts the polygon in two along a crack that runs from boundary to boundary."""
    n = len(poly)
    i0, i1 = nearest_index(poly, path[0]), nearest_index(poly, path[-1])
    path = [poly[i0]] + list(path[1:-1]) + [poly[i1]]
    left, right = offsets(path, widths)
    pieces = []
    for a, b in ((i0, i1), (i1, i0)):
        arc = forward_slice(poly, a, b)
        r_a = widths[0] / 2.0 + 0.4 if a == i0 else widths[-1] / 2.0 + 0.4
        r_b = widths[-1] / 2.0 + 0.4 if b == i1 else widths[0] / 2.0 + 0.4
        arc = [p for p in arc if dist(p, poly[a]) > r_a and dist(p, poly[b]) > r_b]
        c = L.centroid(arc)
        mid = len(path) // 2
        side = left if dist(left[mid], c) < dist(right[mid], c) else right
        edge = list(side) if a == i1 else list(reversed(side))
        pieces.append(arc + edge)
    return pieces


def stage_geometry(stage):
    """Polygons (one or two pieces) and hairline cracks of a damage stage."""
    poly = base_polygon()
    hair = []
    if stage == 0:
        return [poly], hair
    if stage == 1:
        poly = chip(poly, CHIP1_SMALL)
        hair.append(CRACK_A[0:3])
        return [poly], hair
    if stage == 2:
        poly = chip(poly, CHIP1_SMALL)
        poly = chip(poly, CHIP2_SMALL)
        hair += [CRACK_A[0:4], CRACK_B[0:3]]
        return [poly], hair
    if stage == 3:
        poly = chip(poly, CHIP1_BIG)
        poly = chip(poly, CHIP2_BIG)
        poly = chip(poly, CHIP3)
        poly = notch(poly, CRACK_A[0:4], [4.2, 2.6, 1.2, 0])
        hair += [CRACK_A[3:6], CRACK_A1[0:3], CRACK_B[0:4], CRACK_C[0:3]]
        return [poly], hair
    poly = chip(poly, CHUNK)
    poly = chip(poly, CHIP2_BIG)
    poly = chip(poly, CHIP3)
    poly = chip(poly, CHIP5)
    if stage == 4:
        poly = notch(poly, CRACK_A[0:6], [6, 4.6, 3.4, 2.4, 1.2, 0])
        poly = notch(poly, CRACK_B[0:4], [3.6, 2.2, 1.0, 0])
        poly = notch(poly, CRACK_C[0:3], [3.0, 1.5, 0])
        hair += [CRACK_A[5:7], CRACK_A1, CRACK_B[3:5], CRACK_B1, CRACK_C[2:4]]
        return [poly], hair
    poly = chip(poly, CHIP4)
    poly = notch(poly, CRACK_B[0:4], [4.6, 3.0, 1.4, 0])
    poly = notch(poly, CRACK_C[0:4], [3.6, 2.2, 1.0, 0])
    pieces = split(poly, CRACK_A, SPLIT_WIDTHS)
    hair += [CRACK_B[3:5], CRACK_B1, CRACK_A2]
    # The left half gets its own crack from the split's edge.
    for k, piece in enumerate(pieces):
        if point_in_poly((20, 45), piece):
            start = piece[nearest_index(piece, CRACK_A1[0])]
            pieces[k] = notch(piece, [start] + CRACK_A1[1:], [3.2, 1.8, 0.8, 0])
    # Each half turns a little about the bottom of the split, so the gap opens at the top.
    out_pieces, out_hair = [], []
    for piece in pieces:
        left_half = point_in_poly((20, 45), piece)
        turn = -SPLIT_TURN if left_half else SPLIT_TURN
        out_pieces.append([L.rotate_pt(p, SPLIT_PIVOT, turn) for p in piece])
        for h in hair:
            if point_in_poly(h[-1], piece) or point_in_poly(h[0], piece):
                out_hair.append([L.rotate_pt(p, SPLIT_PIVOT, turn) for p in h])
    return out_pieces, out_hair


def check_margin(pieces, name):
    x0, y0, x1, y1 = L.bbox([p for piece in pieces for p in piece])
    m = MARGIN + OUTLINE / 2.0
    if x0 < m or y0 < m or x1 > RW - m or y1 > RH - m:
        raise SystemExit("gen_rock: %s leaves the canvas margin (%.1f,%.1f,%.1f,%.1f)"
                         % (name, x0, y0, x1, y1))


def pieces_d(pieces):
    return " ".join(L.poly_d(p) for p in pieces)


def bg_svg(stage):
    pieces, _ = stage_geometry(stage)
    check_margin(pieces, "rock_bg_%d" % stage)
    body = '<path d="%s" fill="#ffffff"/>\n' % pieces_d(pieces)
    return L.svg_doc(RW, RH, body)


def ol_parts(stage, prefix):
    """defs and body of the outline frame: soft shading, cracks and the outline itself."""
    pieces, hair = stage_geometry(stage)
    defs, body = "", ""
    for k, piece in enumerate(pieces):
        cid = "%sclip%d" % (prefix, k)
        defs += '<clipPath id="%s"><path d="%s"/></clipPath>\n' % (cid, L.poly_d(piece))
        shifted = [(x - 4.0, y - 5.0) for x, y in piece]
        shade = "M-10,-10 H%d V%d H-10Z %s" % (RW + 10, RH + 10, L.poly_d(shifted))
        body += ('<g clip-path="url(#%s)"><path d="%s" fill="#000000" fill-opacity="0.2" '
                 'fill-rule="evenodd"/>' % (cid, shade))
        x0, y0, x1, y1 = L.bbox(piece)
        hx, hy = x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.2
        body += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(-28 %s %s)" '
                 'fill="#ffffff" fill-opacity="0.28"/></g>\n'
                 % (L.f(hx), L.f(hy), L.f((x1 - x0) * 0.13), L.f((y1 - y0) * 0.055),
                    L.f(hx), L.f(hy)))
    for h in hair:
        body += ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n'
                 % (L.poly_d(h, closed=False), L.INK, L.f(CRACK)))
    body += ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n'
             % (pieces_d(pieces), L.INK, L.f(OUTLINE)))
    return defs, body


def ol_svg(stage):
    defs, body = ol_parts(stage, "r")
    return L.svg_doc(RW, RH, body, defs)


def share_svg(kind):
    """A whole rock of one type: texture clipped by the stage-0 shape, outline on top."""
    pieces, _ = stage_geometry(0)
    tdefs, tbody = T.texture_parts(kind, "t%d_" % kind)
    odefs, obody = ol_parts(0, "o")
    defs = tdefs + '<clipPath id="shape"><path d="%s"/></clipPath>\n' % pieces_d(pieces) + odefs
    dx, dy = (RW - TEX) / 2.0, (RH - TEX) / 2.0
    body = ('<g clip-path="url(#shape)"><g transform="translate(%s %s)">\n%s</g></g>\n'
            % (L.f(dx), L.f(dy), tbody)) + obody
    return L.svg_doc(RW, RH, body, defs)


def main():
    t1, t2 = L.art_dir("texture1"), L.art_dir("texture2")
    for stage in range(6):
        L.write(os.path.join(t1, "rock_bg_%d.svg" % stage), bg_svg(stage))
        L.write(os.path.join(t1, "rock_ol_%d.svg" % stage), ol_svg(stage))
    for kind in range(T.COUNT):
        L.write(os.path.join(t1, "rock_texture_%d.svg" % kind), T.texture_svg(kind))
        L.write(os.path.join(t2, "qm_share_rock_%d.svg" % kind), share_svg(kind))


if __name__ == "__main__":
    main()
