"""Writes the menu and pop-up art of sheet default1: logos, buttons, icons, panels, coin, the
promotion placeholder, the prize box and the share picture parts.

Run from anywhere: python3 assets/art/tools/gen_ui.py
Tinted frames (button faces, icons, dots, coin, box parts) are white with light-grey shading;
the game colours them at run time.
"""

import math

from gen_ui_lib import (CYAN, GOLD, GREEN, INK, LINE, ORANGE, PINK, RED, SHADE, SHADE2, WHITE,
                        BLUE, NAVY, circle, ellipse, f, group, lettering, line, path, polyline,
                        rect, rounded_poly, smooth_closed, star_points, text_strokes, text_width,
                        wedge, write, pts, arc_point)

SHEET = "default1"

# ---------------------------------------------------------------------------------------------
# Buttons. Icon buttons are 48 x 48: five of them with 7-point gaps span 268 points. The face is
# inset 4 points so the border ring (3.5 wide, centred on the face edge) keeps a 2-point margin.
# The same face picture is stretched as a nine-slice (centre third) for text and play buttons:
# its rounded corners stay inside the outer 16-point thirds, and the black copy drawn 3 points
# wider on each side shows as a 3-point outline.

BTN = 48
BTN_INSET = 4
BTN_RADIUS = 11
BORDER_W = 3.5


def face_square(size, inset, radius, lip):
    """White rounded face with a light-grey lip along its bottom edge."""
    x0, x1 = inset, size - inset
    body = rect(x0, x0, x1 - x0, x1 - x0, radius, WHITE)
    # The lip: the lower band of the same rounded shape, clipped to the bottom `lip` points.
    clip_id = "lip%d" % size
    lipd = ('<clipPath id="%s"><rect x="0" y="%s" width="%s" height="%s"/></clipPath>'
            % (clip_id, f(x1 - lip), f(size), f(lip + 1)))
    lip_shape = rect(x0, x0, x1 - x0, x1 - x0, radius, SHADE, extra='clip-path="url(#%s)"' %
                     clip_id)
    return "<defs>%s</defs>%s%s" % (lipd, body, lip_shape)


def buttons():
    # qm_btn_bg_0 / br_0: round icon button.
    c = BTN / 2.0
    r = c - BTN_INSET
    lip = ('<defs><clipPath id="lipr"><rect x="0" y="%s" width="48" height="10"/></clipPath>'
           '</defs>' % f(BTN - BTN_INSET - 5))
    write(SHEET, "qm_btn_bg_0", BTN, BTN, lip + circle(c, c, r, WHITE) +
          circle(c, c, r, SHADE, extra='clip-path="url(#lipr)"'))
    write(SHEET, "qm_btn_br_0", BTN, BTN, circle(c, c, r, None, INK, BORDER_W))
    # qm_btn_bg_1 / br_1: rounded square, icon buttons and every first-shape text button.
    write(SHEET, "qm_btn_bg_1", BTN, BTN, face_square(BTN, BTN_INSET, BTN_RADIUS, 5))
    write(SHEET, "qm_btn_br_1", BTN, BTN,
          rect(BTN_INSET, BTN_INSET, BTN - 2 * BTN_INSET, BTN - 2 * BTN_INSET, BTN_RADIUS, None,
               INK, BORDER_W))
    # qm_btn_bg_2: small pill for the 70 x 30 period choices (corners within 10-point thirds).
    write(SHEET, "qm_btn_bg_2", 30, 30, face_square(30, 2, 8, 3))


def play_icon():
    # A rounded play triangle, optically centred (shifted right a little).
    tri = [(10, 5), (25.5, 15), (10, 25)]
    write(SHEET, "qm_btn_play", 30, 30, path(rounded_poly(tri, 4), WHITE, WHITE, 2.5))


# ---------------------------------------------------------------------------------------------
# Icon glyphs: 32 x 32, solid white (tinted dark grey), details cut out with even-odd paths.

ICON = 32


def icon(name, body):
    write(SHEET, name, ICON, ICON, body)


def stroke_white(d, width):
    return path(d, None, WHITE, width)


def icons():
    # Trophy: cup with handles, stem and base; a star cut out of the cup.
    cup = ("M8 6L24 6L24 12C24 18 20.5 21 16 21C11.5 21 8 18 8 12Z")
    star = rounded_poly(star_points(16, 12.2, 4.6, 2.0, 5), 0.6)
    icon("qm_btn_ach", group([
        path(cup + star, WHITE, extra='fill-rule="evenodd"'),
        path("M8 8.5C3.5 8.5 3.5 15 9.5 16.5M24 8.5C28.5 8.5 28.5 15 22.5 16.5", None, WHITE,
             2.6),
        rect(14, 20, 4, 5, 0.5, WHITE),
        rect(9.5, 24.5, 13, 3.8, 1.6, WHITE),
    ]))
    # Podium: three blocks, the winner in the middle, a star above it.
    icon("qm_btn_lb", group([
        rect(3.5, 17, 8.2, 11, 1.5, WHITE),
        rect(12.2, 12, 7.6, 16, 1.5, WHITE),
        rect(20.3, 20, 8.2, 8, 1.5, WHITE),
        path(rounded_poly(star_points(16, 6.2, 4.4, 1.9, 5), 0.5), WHITE),
    ]))
    # Gear: ten teeth around a ring with a hole.
    teeth = []
    for i in range(20):
        a = math.radians(i * 18 - 9)
        r = 13.2 if (i // 1) % 2 == 0 else 10.0
        for k in (-1, 1):
            aa = a + k * math.radians(4.5)
            teeth.append((16 + r * math.cos(aa), 16 + r * math.sin(aa)))
    hole = "M16 11.6A4.4 4.4 0 1 0 16 20.4A4.4 4.4 0 1 0 16 11.6Z"
    icon("qm_btn_settings", path(rounded_poly(teeth, 0.9) + hole, WHITE,
                                 extra='fill-rule="evenodd"'))
    # Star.
    icon("qm_btn_rate", path(rounded_poly(star_points(16, 17, 13.5, 6.2, 5), 1.8), WHITE))
    # Cart: basket, handle, two wheels.
    basket = rounded_poly([(7.5, 9), (28, 9), (25.5, 19.5), (10.5, 19.5)], 1.5)
    icon("qm_btn_shop", group([
        path("M3.6 5.2L6.8 5.2L11 21.5L25 21.5", None, WHITE, 2.8),
        path(basket + "M12 11.5L13 17.2L14.8 17.2L14 11.5ZM17.2 11.5L17.6 17.2L19.4 17.2"
             "L19.6 11.5ZM22.6 11.5L21.9 17.2L23.6 17.2L24.8 11.5Z", WHITE,
             extra='fill-rule="evenodd"'),
        circle(12, 26, 2.7, WHITE), circle(23.5, 26, 2.7, WHITE),
    ]))
    # Close: a thick X.
    icon("qm_btn_close", stroke_white("M8 8L24 24M24 8L8 24", 5.5))
    # Home: roof, walls, a door cut out, a chimney.
    house = rounded_poly([(16, 4), (29, 15.5), (25.5, 15.5), (25.5, 28), (6.5, 28),
                          (6.5, 15.5), (3, 15.5)], [1.5, 1.2, 0, 1.2, 1.2, 0, 1.2])
    door = "M13.5 28L13.5 21.5Q13.5 19.5 16 19.5Q18.5 19.5 18.5 21.5L18.5 28Z"
    icon("qm_btn_home", group([rect(21, 5.5, 3.6, 7, 0.8, WHITE),
                               path(house + door, WHITE, extra='fill-rule="evenodd"')]))
    # Tutorial: a bold question mark.
    icon("qm_btn_tutorial", group([
        stroke_white("M10 11C10 6.5 13 4.5 16.2 4.5C19.6 4.5 22.4 6.8 22.4 10.2C22.4 13.4 20 "
                     "14.6 18.2 15.8C16.6 16.8 16 17.8 16 20", 5),
        circle(16, 26.2, 3.1, WHITE),
    ]))
    # Info: a disc with the letter i cut out.
    disc = "M16 3A13 13 0 1 0 16 29A13 13 0 1 0 16 3Z"
    i_dot = "M16 7.2A2.4 2.4 0 1 0 16 12A2.4 2.4 0 1 0 16 7.2Z"
    i_bar = rounded_poly([(13, 14), (18, 14), (18, 22.5), (19.5, 22.5), (19.5, 25), (12.5, 25),
                          (12.5, 22.5), (14, 22.5), (14, 16.5), (13, 16.5)], 0.6)
    icon("qm_btn_info", path(disc + i_dot + i_bar, WHITE, extra='fill-rule="evenodd"'))
    # Social page: a generic thumbs-up.
    thumb = rounded_poly([(11, 14.5), (15.5, 8.5), (16.5, 3.8), (19.5, 4.2), (20.3, 8.3),
                          (18.8, 12.5), (26.5, 12.5), (28.2, 14.8), (26.2, 26.5), (24, 28),
                          (11, 28)], [1, 1.5, 1.2, 1.5, 1.5, 0, 1.5, 1.5, 1.5, 1.5, 0])
    icon("qm_btn_fb", group([rect(3.5, 13.5, 6, 14.5, 1.5, WHITE), path(thumb, WHITE),
                             path("M19 18L26.5 18M19 23L25.8 23", None, "#d9d9d9", 1.4)]))
    # Arrow pointing right (the left arrow is the same picture mirrored).
    arrow = rounded_poly([(4, 12.2), (16, 12.2), (16, 5.5), (28.5, 16), (16, 26.5), (16, 19.8),
                          (4, 19.8)], [1.5, 0, 1.5, 2, 1.5, 0, 1.5])
    icon("qm_btn_arrow", path(arrow, WHITE))
    # Share: three dots joined by two lines.
    icon("qm_btn_share", group([
        stroke_white("M9 16L22.5 8.5M9 16L22.5 23.5", 2.8),
        circle(8.5, 16, 4.6, WHITE), circle(23, 8, 4.6, WHITE), circle(23, 24, 4.6, WHITE),
    ]))
    # Video: a screen on a stand with a play triangle cut out.
    screen = rounded_poly([(3, 5.5), (29, 5.5), (29, 23), (3, 23)], 3)
    tri = rounded_poly([(13, 9.8), (21, 14.25), (13, 18.7)], 1.3)
    icon("qm_btn_video", group([path(screen + tri, WHITE, extra='fill-rule="evenodd"'),
                                rect(14.2, 22, 3.6, 4, 0.3, WHITE),
                                rect(9, 25.5, 14, 3, 1.5, WHITE)]))
    # Gift: box and lid with a ribbon gap, a bow on top.
    icon("qm_btn_gift", group([
        rect(4, 11, 24, 6, 1.6, WHITE),
        rect(6, 18.5, 20, 10, 1.6, WHITE),
        path("M16 10.5C13 4 6.5 4.5 8.2 8.3C9.2 10.4 13.2 10.6 16 10.5C18.8 10.6 22.8 10.4 "
             "23.8 8.3C25.5 4.5 19 4 16 10.5Z", WHITE),
        rect(14.6, 10.5, 2.8, 18.5, 0, "#d9d9d9"),
    ]))
    # Pause: two rounded bars.
    icon("qm_btn_pause", group([rect(8.5, 6.5, 5.5, 19, 2, WHITE),
                                rect(18, 6.5, 5.5, 19, 2, WHITE)]))


# ---------------------------------------------------------------------------------------------
# Panels, dot, coin.

def panels():
    # Pop-up panel, stretched by its centre third: corners stay inside the outer 20 points.
    s = 60
    body = rect(3.5, 3.5, s - 7, s - 7, 13, WHITE)
    clip = ('<defs><clipPath id="plip"><rect x="0" y="%s" width="60" height="10"/></clipPath>'
            '</defs>' % f(s - 8.5))
    lip = rect(3.5, 3.5, s - 7, s - 7, 13, "#ececec", extra='clip-path="url(#plip)"')
    write(SHEET, "qm_9s_square", s, s, clip + body + lip +
          rect(3.5, 3.5, s - 7, s - 7, 13, None, INK, 3))
    # Plain square: a solid white square edge to edge (frames, highlights, the store window).
    write(SHEET, "qm_square", 12, 12, rect(0, 0, 12, 12, 0, WHITE))
    # Page dot.
    write(SHEET, "qm_dot_1", 12, 12, circle(6, 6, 4, WHITE))


def coin_body(cx, cy, r, face=WHITE, ring=SHADE2, mark_lo=SHADE2, mark_hi=SHADE, shine=WHITE):
    """A coin: dark rim outline, light face, an inner ring and an embossed rock mark."""
    rock_pts = [(-0.42, 0.22), (-0.3, -0.18), (-0.06, -0.38), (0.24, -0.3), (0.42, -0.02),
                (0.36, 0.26), (0.04, 0.34)]
    lo = [(cx + x * r, cy + y * r + r * 0.02) for x, y in rock_pts]
    hi = [(cx + x * r * 0.9 - r * 0.03, cy + y * r * 0.9 - r * 0.05) for x, y in rock_pts]
    return "".join([
        circle(cx, cy, r, face),
        circle(cx, cy, r * 0.72, None, ring, r * 0.09),
        path(smooth_closed(lo, 0.6), mark_lo),
        path(smooth_closed(hi, 0.6), mark_hi),
        path("M%s %sL%s %sL%s %s" % (f(cx - r * 0.05), f(cy - r * 0.3), f(cx + r * 0.05),
                                     f(cy - r * 0.08), f(cx - r * 0.08), f(cy + r * 0.1)),
             None, mark_lo, r * 0.07),
        path("M%s %sA%s %s 0 0 1 %s %s" % (f(cx - r * 0.62), f(cy - r * 0.42), f(r * 0.75),
                                           f(r * 0.75), f(cx + r * 0.05), f(cy - r * 0.74)),
             None, shine, r * 0.1),
        circle(cx, cy, r, None, INK, LINE),
    ])


def coin():
    write(SHEET, "qm_coin", 32, 32, coin_body(16, 16, 12.6))


# ---------------------------------------------------------------------------------------------
# A cartoon rock used in the logos (coloured).

ROCK_PTS = [(-0.95, 0.35), (-0.82, -0.3), (-0.42, -0.78), (0.12, -0.92), (0.62, -0.68),
            (0.96, -0.12), (0.86, 0.45), (0.42, 0.82), (-0.3, 0.86)]


def rock(cx, cy, rx, ry, fill="#9a9a9a", light="#bdbdbd", dark="#7a7a7a", cracks=True, lw=LINE):
    p = [(cx + x * rx, cy + y * ry) for x, y in ROCK_PTS]
    hi = [(cx + x * rx * 0.7 - rx * 0.12, cy + y * ry * 0.62 - ry * 0.18) for x, y in ROCK_PTS]
    lo = [(cx + x * rx * 0.9 + rx * 0.04, cy + y * ry * 0.5 + ry * 0.4) for x, y in ROCK_PTS]
    out = [path(smooth_closed(p, 0.8), fill),
           '<clipPath id="rk%d"><path d="%s"/></clipPath>' % (int(cx * 10 + cy),
                                                             smooth_closed(p, 0.8)),
           group([path(smooth_closed(lo, 0.8), dark),
                  path(smooth_closed(hi, 0.8), light)],
                 'clip-path="url(#rk%d)"' % int(cx * 10 + cy))]
    if cracks:
        out.append(polyline([(cx + rx * 0.05, cy - ry * 0.9), (cx - rx * 0.08, cy - ry * 0.45),
                             (cx + rx * 0.14, cy - ry * 0.2), (cx - rx * 0.02, cy + ry * 0.15)],
                            INK, lw * 0.8))
        out.append(polyline([(cx + rx * 0.14, cy - ry * 0.2), (cx + rx * 0.45, cy - ry * 0.08)],
                            INK, lw * 0.7))
        out.append(path("M%s %sQ%s %s %s %s" % (f(cx - rx * 0.55), f(cy + ry * 0.35),
                                                f(cx - rx * 0.4), f(cy + ry * 0.55),
                                                f(cx - rx * 0.1), f(cy + ry * 0.6)),
                        None, "#6a6a6a", lw * 0.6))
        # Freckles on the surface.
        for (x, y, r) in ((0.5, 0.3, 0.07), (0.32, 0.5, 0.05), (-0.6, -0.1, 0.06)):
            out.append(circle(cx + x * rx, cy + y * ry, r * rx, "#858585"))
    out.append(path(smooth_closed(p, 0.8), None, INK, lw))
    return "".join(out)


def boot_mark(x, y, s, fill):
    """A chunky boot silhouette facing right, top-left at (x, y), height about 1.0 * s."""
    pts_ = [(0.1, 0.0), (0.48, 0.0), (0.5, 0.5), (0.92, 0.62), (1.04, 0.8), (1.02, 1.0),
            (0.06, 1.0), (0.02, 0.8)]
    p = [(x + px * s, y + py * s) for px, py in pts_]
    return path(rounded_poly(p, s * 0.12), fill)


# ---------------------------------------------------------------------------------------------
# Intro logo: backdrop (tinted red) and front mark (tinted light), both 180 x 180 and centred on
# the same point. The mark is a rock being kicked by a boot, with a little burst.

def intro_logo():
    s = 180
    c = s / 2.0
    # Backdrop: a round badge with a scalloped rim and a faint inner ring.
    rim = []
    for i in range(48):
        r = 86 if i % 2 == 0 else 82.5
        rim.append(arc_point(c, c, r, i * 7.5))
    write(SHEET, "qm_logo_bg", s, s, path(smooth_closed(rim, 1.0), WHITE) +
          circle(c, c, 73, None, "#e2e2e2", 3))
    # Front: a cracked rock at the upper right, a boot kicking it from the lower left, and
    # impact lines where they meet.
    p = [(c + 20 + x * 36, c - 18 + y * 33) for x, y in ROCK_PTS]
    rock_d = smooth_closed(p, 0.8)
    crack = rounded_poly([(c + 24, c - 52), (c + 13, c - 32), (c + 27, c - 21), (c + 15, c - 1),
                          (c + 20, c - 19), (c + 7, c - 30)], 0.8)
    chip = smooth_closed([(c + 40, c - 4), (c + 49, c - 8), (c + 48, c + 3)], 0.8)
    boot_pts = [(0.06, 0.0), (0.44, 0.0), (0.47, 0.44), (0.86, 0.55), (1.04, 0.72), (1.04, 1.0),
                (0.02, 1.0), (0.0, 0.72)]
    bx, by, bs = c - 58, c + 4, 54
    bp = [(bx + px * bs, by + py * bs) for px, py in boot_pts]
    boot_d = rounded_poly(bp, 7)
    sole_cut = rounded_poly([(bx + 3, by + bs - 11), (bx + bs - 1, by + bs - 11),
                             (bx + bs - 1, by + bs - 7.5), (bx + 3, by + bs - 7.5)], 1.5)
    lace_cut = "".join(rounded_poly([(bx + 9, by + y), (bx + 20, by + y), (bx + 20, by + y + 3),
                                     (bx + 9, by + y + 3)], 1.4) for y in (12, 21))
    lines = "".join(line(x1, y1, x2, y2, WHITE, 5.5) for x1, y1, x2, y2 in (
        (c - 6, c - 2, c - 13, c - 14), (c + 2, c + 18, c - 8, c + 20),
        (c - 24, c - 9, c - 28, c - 21)))
    write(SHEET, "qm_logo_fr", s, s,
          path(rock_d + crack + chip, WHITE, extra='fill-rule="evenodd"') +
          '<g transform="rotate(-22 %s %s)">%s</g>' % (
              f(bx + bs * 0.6), f(by + bs * 0.5),
              path(boot_d + sole_cut + lace_cut, WHITE, extra='fill-rule="evenodd"')) + lines)


# ---------------------------------------------------------------------------------------------
# Game title logo: "MARROW" over "DALE", the O replaced by a cracked rock.

def app_logo():
    # Kept clear of the top corners: the tabs put small icons at both upper corners of the
    # screen, which the logo's top edge reaches.
    w, h = 260, 110
    body = []
    cap1, wt1 = 25, 8
    cap2, wt2 = 33, 10
    rock_w, gap = 38, 3
    wl = text_width("MARR", cap1, wt1)
    ww = text_width("W", cap1, wt1)
    row1 = wl + gap + rock_w + gap + ww
    x0 = (w - row1) / 2.0
    y0 = 7
    items_l, _, hl = text_strokes("MARR", x0, y0, cap1, wt1, jiggle=3)
    items_w, _, _ = text_strokes("W", x0 + wl + gap * 2 + rock_w, y0, cap1, wt1, jiggle=-3)
    w2 = text_width("DALE", cap2, wt2)
    items_2, _, _ = text_strokes("DALE", (w - w2) / 2.0, y0 + hl + 10, cap2, wt2, jiggle=3)
    style = dict(shadow="#8a000b", shadow_dx=2.2, shadow_dy=3.2, highlight="#fff6c2")
    body.append(path(rounded_poly(star_points(w - 38, 76, 20, 10.5, 8, -12), 1.5), RED, INK,
                     2.2))
    body.append(path(rounded_poly(star_points(38, 76, 16, 8.5, 7, 10), 1.5), CYAN, INK, 2.2))
    body.append(lettering(items_2, wt2, GOLD, **style))
    body.append(lettering(items_l + items_w, wt1, GOLD, **style))
    # The rock stands in for the O.
    rcx = x0 + wl + gap + rock_w / 2.0
    rcy = y0 + hl / 2.0
    body.append(rock(rcx + 2, rcy + 3, 19, 18, "#8a000b", "#8a000b", "#8a000b", False))
    body.append(rock(rcx, rcy, 19, 18))
    write(SHEET, "qm_app_logo", w, h, "".join(body))


# ---------------------------------------------------------------------------------------------
# Home promotion placeholder: 300 x 100 colourful card "MORE GAMES" (the game draws a black
# frame around it, so it fills its canvas edge to edge).

def more_apps():
    w, h = 300, 100
    body = [rect(0, 0, w, h, 0, "#2f7fd6")]
    # Sunburst rays from the centre, kept inside the card.
    rays = [path(wedge(150, 50, 0, 170, i * 22.5, i * 22.5 + 11.25), "#3a8ee3")
            for i in range(0, 16, 2)]
    body.append('<clipPath id="card"><rect width="%d" height="%d"/></clipPath>' % (w, h))
    body.append(group(rays, 'clip-path="url(#card)"'))
    # Corner decorations: a rock peeking in at the bottom left, a coin at the top right.
    body.append(rock(20, 88, 22, 20))
    body.append(coin_body(284, 14, 17, "#f9d626", "#dcae12", "#dcae12", "#f2c93a", "#fff3a8"))
    for (x, y, r, c) in ((60, 14, 6, GOLD), (250, 86, 6, WHITE), (212, 12, 4.5, WHITE),
                         (92, 88, 4.5, GOLD), (22, 22, 4, WHITE), (278, 56, 4.5, GOLD)):
        body.append(path(rounded_poly(star_points(x, y, r, r * 0.45, 5), 0.6), c, INK, 1.6))
    cap, wt = 25, 8
    tw = text_width("MORE GAMES", cap, wt)
    items, _, th = text_strokes("MORE GAMES", (w - tw) / 2.0, (h - cap - wt) / 2.0, cap, wt,
                                jiggle=2.5)
    body.append(lettering(items, wt, WHITE, shadow=NAVY, shadow_dx=2, shadow_dy=3))
    # An inner white rim.
    body.append(rect(4, 4, w - 8, h - 8, 8, None, "#ffffff", 2, 'stroke-opacity="0.5"'))
    write(SHEET, "qm_ad_moreapps", w, h, "".join(body))


# ---------------------------------------------------------------------------------------------
# Prize box: six parts on one 140 x 150 canvas, all centred on the box's centre. The front
# (tinted gold) covers the box centre, where the prize waits; the back (its own colours) is the
# dark inside seen above the front once the lid (top + bow) has flown off; the left and right
# ribbons (tinted dark) lie over the front.

BOX_W, BOX_H = 140, 150
BX0, BX1 = 20, 120  # body sides
BY_TOP, BY_BOT = 66, 140  # body top edge and bottom
LID_Y0, LID_Y1 = 50, 70
RIB = [(44, 56), (84, 96)]  # the two ribbons' x ranges


def prize_box():
    # Front face.
    front = [
        rect(BX0, BY_TOP, BX1 - BX0, BY_BOT - BY_TOP, 5, WHITE),
        rect(BX0, BY_BOT - 12, BX1 - BX0, 12, 5, SHADE),
        rect(BX0, BY_BOT - 12, BX1 - BX0, 6, 0, SHADE),
        rect(BX0 + 5, BY_TOP + 5, 6, BY_BOT - BY_TOP - 22, 3, "#fbfbfb"),
        rect(BX0, BY_TOP, BX1 - BX0, BY_BOT - BY_TOP, 5, None, INK, LINE),
    ]
    write(SHEET, "qm_box_front", BOX_W, BOX_H, "".join(front))
    # Back: the inside of the box above the front's top edge (dark walls, gold rim).
    back = [
        path(rounded_poly([(BX0 + 2, BY_TOP + 8), (BX0 + 10, BY_TOP - 12), (BX1 - 10, BY_TOP - 12),
                           (BX1 - 2, BY_TOP + 8)], 4), "#c9a628", INK, LINE),
        path(rounded_poly([(BX0 + 9, BY_TOP + 6), (BX0 + 15, BY_TOP - 7), (BX1 - 15, BY_TOP - 7),
                           (BX1 - 9, BY_TOP + 6)], 2), "#3a3a3a"),
        path(rounded_poly([(BX0 + 12, BY_TOP + 6), (BX0 + 16, BY_TOP - 1), (BX1 - 16, BY_TOP - 1),
                           (BX1 - 12, BY_TOP + 6)], 2), "#262626"),
    ]
    write(SHEET, "qm_box_bg", BOX_W, BOX_H, "".join(back))
    # Ribbons over the front.
    for name, (x0, x1) in (("qm_box_left", RIB[0]), ("qm_box_right", RIB[1])):
        r = [rect(x0, BY_TOP - 1, x1 - x0, BY_BOT - BY_TOP + 2, 1.5, WHITE),
             rect(x0 + (x1 - x0) * 0.62, BY_TOP, (x1 - x0) * 0.26, BY_BOT - BY_TOP, 0, "#d8d8d8"),
             rect(x0, BY_TOP - 1, x1 - x0, BY_BOT - BY_TOP + 2, 1.5, None, INK, 2.4)]
        write(SHEET, name, BOX_W, BOX_H, "".join(r))
    # Lid: a slab wider than the body.
    top = [
        rect(BX0 - 6, LID_Y0, BX1 - BX0 + 12, LID_Y1 - LID_Y0, 5, WHITE),
        rect(BX0 - 6, LID_Y1 - 6, BX1 - BX0 + 12, 6, 0, SHADE),
        rect(BX0 - 6, LID_Y0, BX1 - BX0 + 12, LID_Y1 - LID_Y0, 5, None, INK, LINE),
    ]
    write(SHEET, "qm_box_top", BOX_W, BOX_H, "".join(top))
    # Bow: the ribbons across the lid and a two-loop bow with tails.
    cx = BOX_W / 2.0
    loops = ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(LID_Y0 + 1), f(cx - 12), f(LID_Y0 - 24), f(cx - 46), f(LID_Y0 - 22),
        f(cx - 36), f(LID_Y0 - 6), f(cx - 30), f(LID_Y0 + 2), f(cx - 12), f(LID_Y0 + 3), f(cx),
        f(LID_Y0 + 1)))
    loops_r = ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(LID_Y0 + 1), f(cx + 12), f(LID_Y0 - 24), f(cx + 46), f(LID_Y0 - 22),
        f(cx + 36), f(LID_Y0 - 6), f(cx + 30), f(LID_Y0 + 2), f(cx + 12), f(LID_Y0 + 3), f(cx),
        f(LID_Y0 + 1)))
    inner_l = "M%s %sC%s %s %s %s %s %s" % (f(cx - 4), f(LID_Y0 - 2), f(cx - 14),
                                          f(LID_Y0 - 15), f(cx - 30), f(LID_Y0 - 16),
                                          f(cx - 31), f(LID_Y0 - 8))
    inner_r = "M%s %sC%s %s %s %s %s %s" % (f(cx + 4), f(LID_Y0 - 2), f(cx + 14),
                                          f(LID_Y0 - 15), f(cx + 30), f(LID_Y0 - 16),
                                          f(cx + 31), f(LID_Y0 - 8))
    bow = []
    for x0, x1 in RIB:
        bow.append(rect(x0, LID_Y0 - 1, x1 - x0, LID_Y1 - LID_Y0 + 2, 1.5, WHITE, INK, 2.4))
    bow += [
        path(loops, WHITE, INK, LINE), path(loops_r, WHITE, INK, LINE),
        path(inner_l, None, "#bdbdbd", 2), path(inner_r, None, "#bdbdbd", 2),
        rect(cx - 7, LID_Y0 - 7, 14, 11, 4, WHITE, INK, LINE),
    ]
    write(SHEET, "qm_box_bow", BOX_W, BOX_H, "".join(bow))


# ---------------------------------------------------------------------------------------------
# Share picture: a 300 x 260 card. The result (coin and amount, or score texts, in gold and dark
# grey) is drawn over its light middle; the badge frame is placed at the card's centre, so it is
# as tall as the card with the badge at its bottom.

SHARE_W, SHARE_H = 300, 260


def share_parts():
    w, h = SHARE_W, SHARE_H
    body = [rect(0, 0, w, h, 0, RED)]
    # Rays in the red frame, kept inside the card.
    rays = [path(wedge(w / 2.0, h / 2.0, 0, 200, i * 15, i * 15 + 7.5), "#db1a28")
            for i in range(0, 24, 2)]
    body.append('<clipPath id="card"><rect width="%d" height="%d"/></clipPath>' % (w, h))
    body.append(group(rays, 'clip-path="url(#card)"'))
    # Light middle panel for the result.
    body.append(rect(14, 48, w - 28, 150, 16, "#fbfbfb", INK, 3))
    body.append(rect(20, 54, w - 40, 138, 12, None, "#e8e8e8", 2))
    # Header: the game's name.
    cap, wt = 19, 6
    tw = text_width("MARROWDALE", cap, wt)
    items, _, _ = text_strokes("MARROWDALE", (w - tw) / 2.0, 11, cap, wt, jiggle=2.5)
    body.append(lettering(items, wt, GOLD, shadow="#7a0009", shadow_dx=1.6, shadow_dy=2.4))
    # Corner rocks.
    body.append(rock(24, 22, 13, 12, lw=2.2))
    body.append(rock(w - 24, 22, 13, 12, lw=2.2))
    write(SHEET, "qm_share_bg", w, h, "".join(body))

    # Store badge, 140 x 260 with the badge drawn in its bottom 54 points.
    bw = 140
    bx, by, bwid, bhei = 8, h - 52, bw - 16, 42
    badge = [rect(bx, by, bwid, bhei, 9, "#1b1b1b", "#bfbfbf", 2)]
    # A generic download glyph: an arrow into a tray.
    gx, gy = bx + 19, by + bhei / 2.0
    badge.append(path("M%s %sL%s %s" % (f(gx), f(gy - 11), f(gx), f(gy + 2)), None, WHITE, 3.2))
    badge.append(path(rounded_poly([(gx - 6.5, gy - 3), (gx + 6.5, gy - 3), (gx, gy + 5)], 1),
                      WHITE, WHITE, 1.5))
    badge.append(path("M%s %sL%s %sL%s %sL%s %s" % (f(gx - 10), f(gy + 3), f(gx - 10),
                                                   f(gy + 10), f(gx + 10), f(gy + 10),
                                                   f(gx + 10), f(gy + 3)), None, WHITE, 2.6))
    # The small line keeps 8 points clear of the badge's right edge: its letters close up
    # (and shrink a little if need be) until it ends there.
    room = bwid - 36 - 8
    cap_a, gap_a = 7.0, 1.4
    while text_width("GET IT ON THE", cap_a, 1.6, gap_a) > room and gap_a > 0.6:
        gap_a -= 0.1
    while text_width("GET IT ON THE", cap_a, 1.6, gap_a) > room:
        cap_a -= 0.1
    items_a, _, _ = text_strokes("GET IT ON THE", bx + 36, by + 8, cap_a, 1.6, spacing=gap_a)
    badge.append(lettering(items_a, 1.6, WHITE, outline="#1b1b1b", outline_w=0.01))
    items_b, _, _ = text_strokes("STORE", bx + 36, by + 19, 14, 3.2, spacing=2.2)
    badge.append(lettering(items_b, 3.2, WHITE, outline="#1b1b1b", outline_w=0.01))
    write(SHEET, "qm_share_badge_google", bw, h, "".join(badge))


def main():
    buttons()
    play_icon()
    icons()
    panels()
    coin()
    intro_logo()
    app_logo()
    more_apps()
    prize_box()
    share_parts()


if __name__ == "__main__":
    main()
