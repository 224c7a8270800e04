"""Composes preview pictures of the UI and match art the way the game assembles it.

python3 assets/art/tools/gen_ui_preview.py [OUTDIR]   (default /tmp/artA-preview)

Writes preview SVGs and renders them to PNG with rsvg-convert: a contact sheet of every frame,
icon buttons (face + icon + border, tinted), nine-slice text buttons and the pop-up panel, the
prize box closed and open, the intro, a main tab, the share picture and the match scene with
both legs at several swing angles. Frames are nested as <svg> elements; tints are multiplied in
with a colour-matrix filter, like the game's node colour.
"""

import math
import os
import re
import subprocess
import sys

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SHEETS = ["default1", "default2", "texture1", "texture2"]

_cache = {}
_uid = [0]


def find_frame(name):
    for sheet in SHEETS:
        p = os.path.join(ART, sheet, name + ".svg")
        if os.path.exists(p):
            return p
    return None


def frame(name):
    """(width, height, inner SVG body) of a frame; ids are made unique per use."""
    if name not in _cache:
        p = find_frame(name)
        if p is None:
            _cache[name] = None
        else:
            text = open(p, encoding="utf-8").read()
            m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>(.*)</svg>',
                          text, re.S)
            _cache[name] = (float(m.group(1)), float(m.group(2)), m.group(3))
    v = _cache[name]
    if v is None:
        return None
    _uid[0] += 1
    pre = "u%d_" % _uid[0]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), v[2])
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (pre, m.group(1)), body)
    return v[0], v[1], body


_filters = {}


def tint_filter(rgb):
    key = "t%02x%02x%02x" % rgb
    _filters[key] = (
        '<filter id="%s" color-interpolation-filters="sRGB" x="-5%%" y="-5%%" width="110%%" '
        'height="110%%"><feColorMatrix type="matrix" values="%f 0 0 0 0 0 %f 0 0 0 0 0 %f 0 0 '
        '0 0 0 1 0"/></filter>' % (key, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0))
    return key


class Node:
    """A tiny scene-graph node with the game engine's placement rules (y up, clockwise
    rotation in degrees, anchor in fractions of the content size, children placed from the
    parent's bottom-left corner)."""

    def __init__(self, name=None, pos=(0, 0), anchor=None, rot=0.0, scale=(1.0, 1.0),
                 tint=None, opacity=1.0, size=None, z=0, visible=True, nine=None):
        self.name = name
        self.pos = pos
        # Sprites turn about their centre; plain layers keep their origin at their position.
        self.anchor = anchor if anchor is not None else ((0.5, 0.5) if name else (0.0, 0.0))
        self.rot = rot
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.tint = tint
        self.opacity = opacity
        self.z = z
        self.visible = visible
        self.children = []
        self.nine = nine  # content size when drawn as a nine-slice
        fr = frame(name) if name else None
        self._frame = fr
        if nine:
            self.size = nine
        elif fr:
            self.size = (fr[0], fr[1])
        else:
            self.size = size or (0, 0)

    def add(self, child, z=None):
        if z is not None:
            child.z = z
        self.children.append(child)
        return child

    def anchor_pts(self):
        return (self.anchor[0] * self.size[0], self.anchor[1] * self.size[1])

    def render(self):
        if not self.visible:
            return ""
        w, h = self.size
        ax, ay = self.anchor_pts()
        t = "translate(%.3f %.3f) rotate(%.3f) scale(%.3f %.3f) translate(%.3f %.3f)" % (
            self.pos[0], self.pos[1], -self.rot, self.scale[0], self.scale[1], -ax, -ay)
        out = []
        if self._frame:
            fw, fh, body = self._frame
            if self.nine:
                pic = nine_slice(fw, fh, body, w, h)
            else:
                pic = '<svg x="0" y="0" width="%.3f" height="%.3f" viewBox="0 0 %.3f %.3f" ' \
                      'overflow="hidden">%s</svg>' % (fw, fh, fw, fh, body)
            pic = '<g transform="translate(0 %.3f) scale(1 -1)">%s</g>' % (h, pic)
            if self.tint:
                pic = '<g filter="url(#%s)">%s</g>' % (tint_filter(self.tint), pic)
            out.append(pic)
        elif self.name:
            out.append('<rect width="%.1f" height="%.1f" fill="#ff00ff"/>' % (w, h))
        for c in sorted(self.children, key=lambda n: n.z):
            out.append(c.render())
        g = '<g transform="%s"%s>%s</g>' % (
            t, ' opacity="%.3f"' % self.opacity if self.opacity < 1 else "", "".join(out))
        return g


def nine_slice(fw, fh, body, w, h):
    """The frame stretched to w x h by its centre third (corners keep their size)."""
    cw, ch = fw / 3.0, fh / 3.0
    xs_src = [0, cw, fw - cw, fw]
    ys_src = [0, ch, fh - ch, fh]
    xs_dst = [0, cw, w - cw, w]
    ys_dst = [0, ch, h - ch, h]
    parts = []
    for i in range(3):
        for j in range(3):
            sx, sw = xs_src[i], xs_src[i + 1] - xs_src[i]
            sy, sh = ys_src[j], ys_src[j + 1] - ys_src[j]
            dx, dw = xs_dst[i], xs_dst[i + 1] - xs_dst[i]
            dy, dh = ys_dst[j], ys_dst[j + 1] - ys_dst[j]
            if dw <= 0 or dh <= 0:
                continue
            parts.append('<svg x="%.3f" y="%.3f" width="%.3f" height="%.3f" viewBox="%.3f %.3f '
                         '%.3f %.3f" preserveAspectRatio="none">%s</svg>'
                         % (dx, dy, dw, dh, sx, sy, sw, sh, body))
    return "".join(parts)


def scene_svg(w, h, nodes, bg=None, labels=(), scale=2):
    inner = "".join(n.render() for n in sorted(nodes, key=lambda n: n.z))
    lab = "".join('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="%.1f" '
                  'fill="%s" text-anchor="middle">%s</text>' % (x, h - y, size, col, txt)
                  for (x, y, txt, size, col) in labels)
    defs = "<defs>%s</defs>" % "".join(_filters.values())
    back = '<rect width="%d" height="%d" fill="%s"/>' % (w, h, bg) if bg else checker(w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s%s<g transform="translate(0 %d) scale(1 -1)">%s</g>%s</svg>'
            % (w * scale, h * scale, w, h, defs, back, h, inner, lab))


def checker(w, h):
    return ('<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#b8c4cc"/><rect width="8" height="8" '
            'fill="#a6b3bc"/><rect x="8" y="8" width="8" height="8" fill="#a6b3bc"/></pattern>'
            '</defs><rect width="%d" height="%d" fill="url(#chk)"/>' % (w, h))


def save(outdir, name, text):
    p = os.path.join(outdir, name + ".svg")
    with open(p, "w") as fh:
        fh.write(text)
    subprocess.run(["rsvg-convert", p, "-o", os.path.join(outdir, name + ".png")], check=True)
    _filters.clear()


# ---------------------------------------------------------------------------------------------
# Palette colours as the game applies them.

BUTTON_FACE = (250, 210, 50)
BUTTON_TEXT = (55, 55, 55)
OUTLINE = (0, 0, 0)
BACKGROUND = (244, 244, 244)
INTRO = (207, 0, 16)
COINS = (249, 214, 38)
BOX_BACK = (55, 55, 55)
SKINS = [(255, 212, 176), (89, 58, 35), (252, 232, 232), (196, 85, 63)]
SOCKS = [(255, 255, 255), (173, 37, 53), (51, 51, 51)]
BOOTS = [[(76, 48, 14), (209, 169, 57), (48, 51, 45)],
         [(63, 63, 63), (183, 28, 54), (17, 79, 153)],
         [(81, 108, 117), (81, 104, 54), (198, 185, 143)],
         [(144, 39, 95), (132, 80, 45), (229, 190, 26)],
         [(69, 152, 25), (221, 123, 25), (17, 160, 193)]]
PANTS = [[(211, 31, 17), (4, 155, 15), (57, 119, 228)],
         [(168, 212, 229), (14, 61, 96), (24, 40, 71)],
         [(43, 43, 43), (219, 219, 219), (114, 114, 114)],
         [(197, 180, 125), (86, 76, 48), (114, 135, 81)],
         [(204, 74, 168), (164, 188, 21), (244, 105, 11)]]

ICONS = ["qm_btn_ach", "qm_btn_lb", "qm_btn_settings", "qm_btn_rate", "qm_btn_shop",
         "qm_btn_close", "qm_btn_home", "qm_btn_tutorial", "qm_btn_info", "qm_btn_fb",
         "qm_btn_arrow", "qm_btn_share", "qm_btn_video", "qm_btn_gift", "qm_btn_pause"]


def icon_button(icon, pos, shape=1, flip=False, pressed=False):
    b = Node(None, pos, size=(48, 48))
    b.add(Node("qm_btn_bg_%d" % shape, (0, 0), tint=BUTTON_FACE), 10)
    b.add(Node(icon, (0, 0), tint=BUTTON_TEXT, scale=(-1.0 if flip else 1.0, 1.0)), 15)
    b.add(Node("qm_btn_br_%d" % shape, (0, 0), tint=OUTLINE), 16)
    if pressed:
        b.add(Node("qm_btn_bg_%d" % shape, (0, 0), tint=(255, 255, 255), opacity=55 / 255.0),
              20)
    return b


def text_button(size, pos, shape=1, face=BUTTON_FACE, border=True, icon=None):
    b = Node(None, pos, size=size)
    fr = "qm_btn_bg_%d" % shape
    b.add(Node(fr, (0, 0), nine=size, tint=face), 10)
    if border:
        b.add(Node(fr, (0, 0), nine=(size[0] + 6, size[1] + 6), tint=OUTLINE), 9)
    if icon:
        b.add(Node(icon, (0, 0), tint=BUTTON_TEXT), 15)
    return b


# ---------------------------------------------------------------------------------------------

def contact(outdir, sheet):
    folder = os.path.join(ART, sheet)
    if not os.path.isdir(folder):
        return
    names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".svg"))
    col_w, x, y, row_h = 0, 8, 8, 0
    width = 1000
    cells = []
    for n in names:
        fr = frame(n)
        w, h = fr[0], fr[1]
        if x + w > width - 8:
            x = 8
            y += row_h + 22
            row_h = 0
        cells.append((n, x, y, w, h, fr[2]))
        x += max(w, 60) + 12
        row_h = max(row_h, h)
    total_h = y + row_h + 24
    out = []
    for n, x, y, w, h, body in cells:
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" '
                   'stroke="#ff3aa0" stroke-width="0.5"/>' % (x, y, w, h))
        out.append('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="0 0 %.1f %.1f">'
                   '%s</svg>' % (x, y, w, h, w, h, body))
        out.append('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="7" '
                   'fill="#111">%s %dx%d</text>' % (x, y + h + 9, n, w, h))
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s%s</svg>' % (width * 2, total_h * 2, width, total_h, checker(width, total_h),
                            "".join(out)))
    save(outdir, "contact_" + sheet, text)


def buttons(outdir):
    nodes = []
    for i, ic in enumerate(ICONS):
        x = 32 + (i % 8) * 56
        y = 190 - (i // 8) * 60
        nodes.append(icon_button(ic, (x, y), flip=False))
    nodes.append(icon_button("qm_btn_arrow", (32 + 7 * 56, 130), flip=True))
    nodes.append(icon_button("qm_btn_home", (32, 70), shape=0))
    nodes.append(icon_button("qm_btn_gift", (88, 70), pressed=True))
    nodes.append(text_button((158, 44), (220, 70), icon="qm_btn_play"))
    nodes.append(text_button((80, 40), (360, 70)))
    nodes.append(text_button((240, 50), (140, 20)))
    nodes.append(text_button((70, 30), (320, 20), shape=2, border=False))
    nodes.append(text_button((70, 30), (400, 20), shape=2, border=False, face=(0, 0, 0)))
    save(outdir, "buttons", scene_svg(460, 230, nodes, bg="#f4f4f4"))


def popup(outdir):
    W, H = 320, 426
    fr = Node("qm_9s_square", (W * 0.5, H * 0.5), nine=(290, 240), tint=BACKGROUND,
              opacity=250 / 255.0, z=10)
    nodes2 = [Node("qm_app_logo", (W * 0.5, H * 0.5 + 125))]
    inner = scene_svg(W, H, nodes2, bg="#f4f4f4")
    over = [fr, text_button((80, 40), (W * 0.5 + 85, H * 0.5 - 85)),
            text_button((130, 40), (W * 0.5 - 65, H * 0.5 - 85)),
            Node("qm_coin", (W * 0.5 - 40, H * 0.5 + 20), tint=(0, 0, 0), scale=0.6),
            Node("qm_coin", (W * 0.5, H * 0.5 + 20), tint=COINS, scale=1.0),
            Node("qm_coin", (W * 0.5 + 40, H * 0.5 + 20), tint=(55, 55, 55), scale=0.7)]
    ov = "".join(n.render() for n in over)
    defs = "<defs>%s</defs>" % "".join(_filters.values())
    text = inner[:inner.rindex("</svg>")] + defs + (
        '<rect width="%d" height="%d" fill="#000" fill-opacity="0.92"/>'
        '<g transform="translate(0 %d) scale(1 -1)">%s</g></svg>' % (W, H, H, ov))
    save(outdir, "popup", text)


def box_node(pos, opened=False):
    b = Node(None, pos, size=(140, 150))
    b.add(Node("qm_box_front", (0, 0), tint=BUTTON_FACE), 20)
    b.add(Node("qm_box_bg", (0, 0)), 10)
    b.add(Node("qm_box_left", (0, 0), tint=BOX_BACK), 30)
    b.add(Node("qm_box_right", (0, 0), tint=BOX_BACK), 30)
    lid = b.add(Node(None, (0, 0), size=(140, 150)), 50)
    lid.add(Node("qm_box_top", (0, 0), tint=BUTTON_FACE), 20)
    lid.add(Node("qm_box_bow", (0, 0), tint=BOX_BACK), 30)
    coin = Node("qm_coin", (0, 0), tint=COINS)
    b.add(coin, 15)
    if opened:
        lid.pos = (0, 60)
        coin.pos = (0, 40)
    return b


def prize(outdir):
    W, H = 320, 426
    nodes = [box_node((W * 0.5 - 80, H * 0.5 + 60)), box_node((W * 0.5 + 80, H * 0.5 + 60),
                                                              True)]
    text = scene_svg(W, H, nodes, bg="#f4f4f4")
    # Open box over the shade, prize raised to +100.
    b = box_node((W * 0.5, H * 0.5 - 120))
    b.children = [c for c in b.children if c.name != "qm_coin"]
    for c in b.children:
        if c.name is None:
            c.visible = False
    ov = b.render()
    coin = Node("qm_coin", (W * 0.5, H * 0.5 - 20), tint=COINS).render()
    defs = "<defs>%s</defs>" % "".join(_filters.values())
    text = text[:text.rindex("</svg>")] + defs + (
        '<g transform="translate(0 %d) scale(1 -1)">%s<rect x="0" y="0" width="%d" '
        'height="%d" fill="#000" fill-opacity="0.92"/>%s</g></svg>' % (H, ov, W, 190, coin))
    save(outdir, "prize_box", text)


def intro(outdir):
    W, H = 320, 426
    for name, bgc in (("intro_start", "#cf0010"), ("intro_end", "#f4f4f4")):
        nodes = [Node("qm_logo_bg", (W * 0.5, H * 0.5), tint=INTRO, z=10),
                 Node("qm_logo_fr", (W * 0.5, H * 0.5), tint=BACKGROUND, z=11)]
        save(outdir, name, scene_svg(W, H, nodes, bg=bgc))


def main_tab(outdir):
    W, H = 320, 426
    G = 7
    iw = ih = 48
    nodes = [Node("qm_app_logo", (W * 0.5, H * 0.5 + 125), z=50)]
    cy = ih * 0.5 + 20
    cx = W * 0.5
    xs = [cx - 2 * (G + iw), cx - G - iw, cx + G + iw, cx + 2 * (G + iw)]
    for x, ic in zip(xs, ["qm_btn_lb", "qm_btn_ach", "qm_btn_shop", "qm_btn_settings"]):
        nodes.append(icon_button(ic, (x, cy)))
    nodes.append(icon_button("qm_btn_gift", (W - G - iw * 0.5, H - G - ih * 0.5)))
    ph = ih - 4
    py = cy + ih * 0.5 + G + ph * 0.5
    nodes.append(text_button((3 * iw + 2 * G, ph), (W * 0.5, py), icon="qm_btn_play"))
    dots = Node(None, (W * 0.5 - 5 * 1.5 * 10 * 0.5, 10), anchor=(0, 0), size=(75, 10), z=20)
    for i in range(6):
        dots.add(Node("qm_dot_1", (i * 15, 0), tint=(55, 55, 55),
                      opacity=1.0 if i == 2 else 100 / 255.0), 1)
    nodes.append(dots)
    labels = [(W * 0.5, py + 75 - 6, "BEST SCORE", 16, "#373737"),
              (W * 0.5, py + 55 - 6, "1234", 14, "#373737")]
    save(outdir, "main_tab", scene_svg(W, H, nodes, bg="#f4f4f4", labels=labels))
    # Promotion tab.
    nodes = [Node("qm_app_logo", (W * 0.5, H * 0.5 + 125), z=50),
             icon_button("qm_btn_home", (iw * 0.5 + G, H - G - ih * 0.5))]
    py = H * 0.5 + 10
    nodes.append(text_button((3 * iw + 2 * G, ph), (W * 0.5, py), icon="qm_btn_play"))
    nodes.append(icon_button("qm_btn_rate", (iw * 0.5 + G, py)))
    nodes.append(icon_button("qm_btn_fb", (W - G - iw * 0.5, py)))
    ad = Node(None, (W * 0.5, 50 + 24), size=(300, 100), z=10)
    ad.add(Node("qm_ad_moreapps", (0, 0)), 10)
    ad.add(Node("qm_square", (0, 0), nine=(306, 106), tint=(0, 0, 0)), 9)
    nodes.append(ad)
    save(outdir, "promo_tab", scene_svg(W, H, nodes, bg="#f4f4f4"))


def share(outdir):
    fr = frame("qm_share_bg")
    if not fr:
        return
    w, h = fr[0], fr[1]
    cx, cy = w * 0.5, h * 0.5
    nodes = [Node("qm_share_bg", (cx, cy)), Node("qm_share_badge_google", (cx, cy)),
             Node("qm_coin", (cx, cy + 15), tint=COINS)]
    labels = [(cx, cy - 15 - 14, "25", 40, "#f9d626")]
    save(outdir, "share_prize", scene_svg(int(w), int(h), nodes, bg="#ffffff", labels=labels))
    nodes = [Node("qm_share_bg", (cx, cy)), Node("qm_share_badge_google", (cx, cy))]
    labels = [(cx, cy + 45 - 7, "SCORE", 20, "#373737"), (cx, cy + 15 - 25, "1234", 64,
                                                              "#373737"),
              (cx, cy - 30 - 7, "BEST SCORE", 18, "#373737"),
              (cx, cy - 50 - 7, "2345", 18, "#373737")]
    save(outdir, "share_score", scene_svg(int(w), int(h), nodes, bg="#ffffff", labels=labels))


# ---------------------------------------------------------------------------------------------
# The match: legs built exactly as the game builds them.

def leg(left, pants_type, pants_col, skin, sock_col, boot_type, boot_col, hair, swing_rot,
        boot_state=0, sock_state=0, boot_visible=True, sock_visible=True, cast=False):
    W, H = 320, 426
    pants = Node(None, size=frame("pants_%d_bg" % pants_type)[:2])
    pw, ph = pants.size
    legn = Node(None, (W * 0.5 + (-70 if left else 70), H + 15), anchor=(0.5, 0),
                size=(pw, H), scale=(1.0 if left else -1.0, 1.0), z=100)
    pants.pos = (pw * 0.5, -(ph * 0.5))
    pants.add(Node("pants_%d_bg" % pants_type, (0, 0), tint=pants_col), 1)
    pants.add(Node("pants_%d_ol" % pants_type, (0, 0)), 2)
    legn.add(pants, 100)
    px, py = pants.pos
    up_k = Node("leg_up", (px - 19, py - ph * 0.5 + 120), anchor=(0.5, 1), tint=skin)
    up_s = Node("leg_up", (px + 23, py - ph * 0.5 + 120), anchor=(0.5, 1), tint=skin)
    legn.add(up_k, 90)
    legn.add(up_s, 70)
    uh = up_k.size[1]
    swing = Node(None, (up_k.pos[0] - 8, up_k.pos[1] - uh + 10), anchor=(0, 0),
                 rot=swing_rot, z=91)
    low_k = Node("leg_down", (0, 0), anchor=(0.1, 0.95), tint=skin)
    swing.size = low_k.size
    swing.add(low_k, 91)
    legn.add(swing, 91)
    low_s = Node("leg_down", (up_s.pos[0] - 8, up_s.pos[1] - uh + 10), anchor=(0.1, 0.95),
                 tint=skin)
    legn.add(low_s, 71)
    lh = low_k.size[1]

    def sock(pos, state, vis):
        s = Node(None, pos, size=frame("sock_bg_0")[:2], visible=vis)
        s.add(Node("sock_bg_%d" % state, (0, 0), tint=sock_col), 1)
        s.add(Node("sock_ol_%d" % state, (0, 0)), 2)
        return s

    def boot(pos, state, vis):
        b = Node(None, pos, size=frame("boot_0_bg_0")[:2], visible=vis)
        b.add(Node("boot_%d_bg_%d" % (boot_type, state), (0, 0), tint=boot_col), 1)
        b.add(Node("boot_%d_ol_%d" % (boot_type, state), (0, 0)), 2)
        return b

    ss = sock((low_s.pos[0] + 23, low_s.pos[1] - lh + 34), 0, True)
    legn.add(ss, 72)
    ks = sock((low_k.pos[0] + 23, low_k.pos[1] - lh + 34), sock_state, sock_visible)
    swing.add(ks, 92)
    legn.add(boot((ss.pos[0] - 1, ss.pos[1]), 0, True), 73)
    swing.add(boot((ks.pos[0] - 1, ks.pos[1]), boot_state, boot_visible), 93)
    swing.add(Node("leg_cast", (ks.pos[0], ks.pos[1] + 16), visible=cast), 100)

    # Hair, with fixed pseudo-random numbers so the preview is stable.
    seq = [0.3, 0.8, 0.55, 0.1, 0.95, 0.42, 0.67, 0.25, 0.5, 0.75, 0.05, 0.6, 0.35, 0.9]
    k = [0]

    def rnd():
        k[0] += 1
        return seq[k[0] % len(seq)]

    def hairify(sprite, xf, hf):
        n = 3 + int(rnd() * 5)
        step = sprite.size[1] * hf / n
        ax, ay = sprite.anchor_pts()
        for i in range(n):
            x = -ax + sprite.size[0] * xf + (rnd() * 6 - 3)
            y = ay - 30 - i * step * (0.7 + 0.3 * rnd())
            sprite.add(Node("leg_hair_%d" % hair, (x, y), anchor=(0, 0), rot=int(rnd() * 360)), 1)

    hairify(up_s, 0.85, 1.0)
    hairify(low_s, 0.25, 0.7)
    hairify(up_k, 0.85, 1.0)
    hairify(low_k, 0.25, 0.7)
    return legn


def rock_node(pos):
    r = Node(None, pos, size=(90, 90), z=200)
    if frame("rock_bg_0"):
        r.add(Node("rock_bg_0", (0, 0), tint=(160, 160, 160)), 1)
        if frame("rock_texture_3"):
            pass
        r.add(Node("rock_ol_0", (0, 0)), 5)
    return r


def match(outdir):
    W, H = 320, 426
    combos = [
        # (pants type, colour, skin, sock, boot type, boot colour, hair, rotation L, rotation R)
        (0, PANTS[0][2], SKINS[0], SOCKS[0], 1, BOOTS[1][1], 1, -10, 0),
        (1, PANTS[1][1], SKINS[1], SOCKS[1], 0, BOOTS[0][0], 2, 30, 60),
        (2, PANTS[2][0], SKINS[2], SOCKS[2], 2, BOOTS[2][1], 3, 60, 20),
        (3, PANTS[3][0], SKINS[3], SOCKS[0], 3, BOOTS[3][1], 4, 0, -10),
        (4, PANTS[4][2], SKINS[0], SOCKS[1], 4, BOOTS[4][0], 0, 45, 10),
    ]
    for i, (pt, pc, sk, so, bt, bc, hr, rl, rr) in enumerate(combos):
        nodes = [leg(True, pt, pc, sk, so, bt, bc, hr, rl),
                 leg(False, (pt + 2) % 5, PANTS[(pt + 2) % 5][0], SKINS[(i + 2) % 4],
                     SOCKS[(i + 1) % 3], (bt + 1) % 5, BOOTS[(bt + 1) % 5][2], (hr + 1) % 5, rr),
                 rock_node((W * 0.5, H - 320))]
        meter = Node(None, (W * 0.5 - 90, H - 180), anchor=(0, 0), size=(0, 0), z=400)
        if frame("meter_bg"):
            meter.add(Node("meter_bg", (0, 0), anchor=(0, 0.5)), 1)
            meter.add(Node("meter_line", (0, 0), anchor=(0, 0.5),
                           rot=160.0 / 60.0 * max(rl, 0) - 80), 2)
            meter.size = frame("meter_bg")[:2]
        nodes.append(meter)
        for j, (x, pct) in enumerate(((W * 0.5 - 100, 1.0), (W * 0.5 + 100, 0.5),
                                      (W * 0.5, 0.2))):
            if frame("lifebar_bg"):
                col = (0, 255, 0) if pct >= 0.66 else (255, 255, 0) if pct >= 0.33 else \
                    (255, 0, 0)
                bar = Node(None, (x, H - 370), size=frame("lifebar_bg")[:2], z=100)
                fill = Node("lifebar_bg", (-bar.size[0] * 0.5, 0), anchor=(0, 0.5), tint=col,
                            scale=(pct, 1.0))
                bar.add(fill, 1)
                bar.add(Node("lifebar_ol", (0, 0)), 2)
                nodes.append(bar)
        nodes.append(icon_button("qm_btn_pause", (W - 7 - 24, H - 7 - 24)))
        save(outdir, "match_%d" % i, scene_svg(W, H, nodes, bg="#f4f4f4"))
    # Damage stages of the kicking leg.
    stages = [(0, 0, True, True, False), (1, 0, True, True, False), (2, 0, True, True, False),
              (2, 0, False, True, False), (2, 1, False, True, False), (2, 2, False, True, False),
              (2, 2, False, False, False), (2, 2, False, False, True)]
    for bt in range(5):
        nodes = []
        for j, (bs, ss, bv, sv, cast) in enumerate(stages):
            n = leg(True, bt, PANTS[bt][1], SKINS[j % 4], SOCKS[j % 3], bt, BOOTS[bt][j % 3],
                    j % 5, 0, bs, ss, bv, sv, cast)
            n.pos = (60 + j * 100, 426 + 15)
            nodes.append(n)
        save(outdir, "damage_boot%d" % bt, scene_svg(860, 426, nodes, bg="#f4f4f4"))


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "/tmp/artA-preview"
    os.makedirs(outdir, exist_ok=True)
    contact(outdir, "default1")
    contact(outdir, "default2")
    buttons(outdir)
    popup(outdir)
    prize(outdir)
    intro(outdir)
    main_tab(outdir)
    share(outdir)
    if frame("leg_up") and frame("pants_0_bg"):
        match(outdir)
        feet(outdir)


def feet(outdir):
    """Each boot model in its three stages over a sock and a lower leg, then the socks."""
    nodes = []
    for t in range(5):
        for s in range(3):
            x, y = 40 + s * 70, 600 - t * 125
            base = Node(None, (x, y))
            base.add(Node("leg_down", (-23, 86), anchor=(0.1, 0.95), tint=SKINS[t % 4]), 1)
            base.add(Node("sock_bg_0", (0, 0), tint=SOCKS[(t + 1) % 3]), 2)
            base.add(Node("sock_ol_0", (0, 0)), 3)
            base.add(Node("boot_%d_bg_%d" % (t, s), (-1, 0), tint=BOOTS[t][s]), 4)
            base.add(Node("boot_%d_ol_%d" % (t, s), (-1, 0)), 5)
            nodes.append(base)
    for s in range(3):
        for k in range(3):
            x, y = 260 + s * 70, 600 - k * 125
            base = Node(None, (x, y))
            base.add(Node("leg_down", (-23, 86), anchor=(0.1, 0.95), tint=SKINS[k]), 1)
            base.add(Node("sock_bg_%d" % s, (0, 0), tint=SOCKS[k]), 2)
            base.add(Node("sock_ol_%d" % s, (0, 0)), 3)
            nodes.append(base)
    base = Node(None, (260, 225))
    base.add(Node("leg_down", (-23, 86), anchor=(0.1, 0.95), tint=SKINS[0]), 1)
    base.add(Node("leg_cast", (0, 16)), 5)
    nodes.append(base)
    base = Node(None, (330, 225))
    base.add(Node("leg_down", (-23, 86), anchor=(0.1, 0.95), tint=SKINS[1]), 1)
    nodes.append(base)
    save(outdir, "feet", scene_svg(470, 700, nodes, bg="#f4f4f4", scale=2))


if __name__ == "__main__":
    main()
