#!/usr/bin/env python3
"""Draws the About window's pictures as 24-bit BMP files (Python standard library only).

    tools/make_about_pictures.py [OUTPUT_FOLDER]      (default: resources/about)

about.bmp             400 x 300, the program's picture: a navigation bar of glossy buttons over
                      the window's blues, the program's name and version.
button-NAME-STATE.bmp 120 x 60, the four picture buttons (about, update, feedback, visit) in
                      their three states (0 normal, 1 pointer over, 2 pressed): an emblem and a
                      label on a glassy tile in the window's colours; the pressed tile turns to
                      the amber of the program's pressed buttons.
close.bmp             24 x 24, the close button's white cross on the mask colour &HFF00FF.

Everything is drawn from signed distances with one pixel of smoothing, so edges are
anti-aliased without supersampling; the lettering is a small stroke font defined below.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import write_bmp  # noqa: E402

# ---- canvas ---------------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[list(colour) for _ in range(width)] for _ in range(height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.px[y][x]
        a = min(alpha, 1.0)
        for i in range(3):
            p[i] = p[i] + (colour[i] - p[i]) * a

    def shape(self, distance, colour, box, alpha=1.0):
        """Fills where distance(x, y) < 0; colour is a tuple or a function of (x, y)."""
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0) - 1), min(self.height, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(x1) + 2)):
                d = distance(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, c, cover * alpha)

    def save_bmp(self, path):
        write_bmp(path, self.width, self.height,
                  [[tuple(clamp8(v) for v in p) for p in row] for row in self.px])


def clamp8(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rgb(value):
    """A colour value with red in the low byte, as the window's settings give them."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


# ---- distances ------------------------------------------------------------------------------


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(segments, width):
    def d(x, y):
        return min(segment_distance(x, y, *s) for s in segments) - width / 2
    return d


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# ---- lettering: a stroke font on a 4 x 6 grid, y downwards ------------------------------------

GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.5), (4, 3.5)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)],
          [(0, 0), (2.8, 0), (3.7, 0.8), (3.7, 2.2), (2.8, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.2), (2.3, 3.2)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.4, 2.6), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.3), (3, 3.3), (0, 3.3)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.3), (3, 3.3), (0, 3.3)], [(2, 3.3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6),
           (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "1": [[(1, 1.2), (2.2, 0), (2.2, 6)], [(1, 6), (3.4, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]],
    "6": [[(3.6, 0.4), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 4), (3, 3),
           (0.4, 3)]],
    ".": [[(2, 5.8), (2, 5.8)]],
    "-": [[(0.8, 3), (3.2, 3)]],
    " ": [],
}
ADVANCE = 6.0  # units from one letter's start to the next


def text_segments(text, x, y, unit, spacing=ADVANCE):
    segs = []
    for i, ch in enumerate(text):
        for line in GLYPHS[ch]:
            pts = [(x + (i * spacing + px) * unit, y + py * unit) for px, py in line]
            if len(pts) == 1:
                pts = pts * 2
            for a, b in zip(pts, pts[1:]):
                segs.append((a[0], a[1], b[0], b[1]))
    return segs


def text_width(text, unit, spacing=ADVANCE):
    return ((len(text) - 1) * spacing + 4) * unit


def draw_text(canvas, text, x, y, unit, weight, colour, shadow=None, spacing=ADVANCE):
    """Letters 6 units tall with their top left at (x, y); shadow is (colour, dx, dy, alpha)."""
    for i, ch in enumerate(text):
        gx = x + i * spacing * unit
        segs = text_segments(ch, gx, y, unit)
        if not segs:
            continue
        box = (gx - weight, y - weight, gx + 4 * unit + weight, y + 6 * unit + weight)
        if shadow:
            sc, dx, dy, sa = shadow
            moved = [(a + dx, b + dy, c + dx, d + dy) for a, b, c, d in segs]
            canvas.shape(strokes(moved, weight + 0.6), sc,
                         (box[0] + dx, box[1] + dy, box[2] + dx + 1, box[3] + dy + 1), sa)
        canvas.shape(strokes(segs, weight), colour, box)


# ---- the window's colours --------------------------------------------------------------------

NAVY = rgb(0x855431)        # the buttons' normal colour
STEEL = rgb(0xA48D7E)       # their second colour and border
SKY_TOP = rgb(0xECCAB2)     # the frames' gradient
SKY_BOTTOM = rgb(0xCD9165)
AMBER_DARK = rgb(0x2B7AD1)  # pressed
AMBER = rgb(0x1CBCF9)
WHITE = (255, 255, 255)
INK = (24, 38, 66)


# ---- the About picture -----------------------------------------------------------------------


def about_picture():
    w, h = 400, 300
    c = Canvas(w, h)
    deep, mid = (18, 34, 66), (44, 78, 130)
    for y in range(h):
        for x in range(w):
            t = y / (h - 1)
            glow = max(0.0, 1 - math.hypot(x - 300, y - 40) / 330)
            base = mix(deep, mid, 1 - t * 0.9)
            c.px[y][x] = list(mix(base, (110, 160, 225), glow * 0.55))
    # Soft circles of light.
    for cx, cy, r, a in [(330, 60, 120, 0.08), (60, 250, 90, 0.06), (250, 220, 50, 0.05),
                         (360, 250, 30, 0.07)]:
        c.shape(circle(cx, cy, r), (170, 205, 250), (cx - r, cy - r, cx + r, cy + r), a)
    # Thin arcs.
    c.shape(ring(330, 60, 150, 1.2), (190, 220, 255), (170, 0, 400, 220), 0.25)
    c.shape(ring(330, 60, 175, 0.8), (190, 220, 255), (150, 0, 400, 245), 0.15)

    # A navigation bar of five glossy buttons, the second one "pressed".
    bar = rounded_rect(22, 196, 378, 242, 10)
    c.shape(bar, (10, 20, 42), (22, 196, 378, 242), 0.45)
    labels = ["HOME", "WORK", "ABOUT", "NEWS", "MAIL"]
    bw, gap, left, top, bh = 62, 8, 31, 203, 32
    for i, label in enumerate(labels):
        x0 = left + i * (bw + gap)
        pressed = i == 1
        top_c, bottom_c = (AMBER, AMBER_DARK) if pressed else ((120, 165, 225), NAVY)
        r = rounded_rect(x0, top, x0 + bw, top + bh, 8)
        c.shape(r, lambda x, y, a=top_c, b=bottom_c: mix(a, b, (y - top) / bh),
                (x0, top, x0 + bw, top + bh))
        gloss = intersect(r, rounded_rect(x0 + 2, top + 2, x0 + bw - 2, top + bh / 2, 6))
        c.shape(gloss, WHITE, (x0, top, x0 + bw, top + bh / 2), 0.28)
        c.shape(subtract(r, rounded_rect(x0 + 1, top + 1, x0 + bw - 1, top + bh - 1, 7)),
                (230, 240, 255), (x0, top, x0 + bw, top + bh), 0.7)
        unit = 1.5
        tw = text_width(label, unit, 5.6)
        draw_text(c, label, x0 + (bw - tw) / 2, top + (bh - 6 * unit) / 2, unit, 1.5,
                  INK if pressed else WHITE, shadow=((0, 0, 0), 0.8, 0.8, 0.35), spacing=5.6)
    # The pointer over the pressed button.
    px, py = 124, 222
    arrow = [(px, py), (px, py + 17), (px + 4.5, py + 13), (px + 8, py + 20), (px + 10.5, py + 19),
             (px + 7, py + 12), (px + 12.5, py + 12), (px, py)]
    segs = [(a[0], a[1], b[0], b[1]) for a, b in zip(arrow, arrow[1:])]
    inside = polygon(arrow)
    c.shape(inside, WHITE, (px - 2, py - 2, px + 14, py + 22))
    c.shape(strokes(segs, 1.3), (10, 10, 20), (px - 2, py - 2, px + 14, py + 22))

    # The name, the version and the maker.
    unit = 6.2
    name = "ZENTRIX"
    tw = text_width(name, unit)
    draw_text(c, name, (w - tw) / 2, 50, unit, 5.2, WHITE,
              shadow=((0, 10, 30), 3, 3, 0.55))
    line_y = 50 + 6 * unit + 16
    c.shape(rounded_rect(70, line_y, 330, line_y + 2, 1),
            lambda x, y: mix((255, 200, 60), (120, 180, 250), (x - 70) / 260),
            (70, line_y, 330, line_y + 2))
    sub = "WEB BUTTON DESIGNER"
    unit = 1.9
    tw = text_width(sub, unit)
    draw_text(c, sub, (w - tw) / 2, line_y + 14, unit, 1.6, (215, 230, 250))
    ver = "VERSION 1.0"
    unit = 1.5
    tw = text_width(ver, unit)
    draw_text(c, ver, (w - tw) / 2, line_y + 40, unit, 1.4, AMBER)
    maker = "OZVO"
    unit = 1.4
    draw_text(c, maker, 22, 268, unit, 1.3, (180, 200, 230))
    year = "2026"
    tw = text_width(year, unit)
    draw_text(c, year, w - 22 - tw, 268, unit, 1.3, (180, 200, 230))
    return c


def polygon(points):
    """Signed distance to a closed polygon (negative inside)."""
    def d(x, y):
        best = min(segment_distance(x, y, a[0], a[1], b[0], b[1])
                   for a, b in zip(points, points[1:] + points[:1]))
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


# ---- the picture buttons ---------------------------------------------------------------------


def emblem(c, kind, cx, cy, colour, back):
    """A 30-pixel emblem centred on (cx, cy)."""
    box = (cx - 17, cy - 17, cx + 17, cy + 17)
    if kind == "about":
        c.shape(circle(cx, cy, 13), colour, box)
        c.shape(circle(cx, cy - 6.5, 2.3), back, box)
        c.shape(rounded_rect(cx - 2, cy - 2.5, cx + 2, cy + 8.5, 1.2), back, box)
    elif kind == "update":
        arc = subtract(ring(cx, cy, 10, 4), polygon([(cx, cy), (cx + 16, cy - 16),
                                                     (cx + 16, cy - 2)]))
        c.shape(arc, colour, box)
        tip = polygon([(cx + 6, cy - 13.5), (cx + 16.5, cy - 12), (cx + 11, cy - 3)])
        c.shape(tip, colour, box)
        c.shape(rounded_rect(cx - 1.6, cy - 5, cx + 1.6, cy + 4, 1.4), colour, box)
        c.shape(polygon([(cx - 5, cy + 1), (cx + 5, cy + 1), (cx, cy + 6.5)]), colour, box)
    elif kind == "feedback":
        bubble = rounded_rect(cx - 14, cy - 11, cx + 14, cy + 7, 6)
        tail = polygon([(cx - 8, cy + 4), (cx - 1, cy + 4), (cx - 10, cy + 13)])
        c.shape(lambda x, y: min(bubble(x, y), tail(x, y)), colour, box)
        for k in (-7, 0, 7):
            c.shape(circle(cx + k, cy - 2, 2), back, box)
    elif kind == "visit":
        c.shape(ring(cx, cy, 12, 2.4), colour, box)
        c.shape(intersect(ring(cx, cy, 12, 2.4), circle(cx, cy, 13)), colour, box)
        globe = circle(cx, cy, 12)
        c.shape(intersect(globe, lambda x, y: abs(math.hypot((x - cx) * 2.2, y - cy) - 12) - 2.2),
                colour, box)
        c.shape(intersect(globe, lambda x, y: abs(y - cy) - 1.1), colour, box)
        c.shape(intersect(globe, lambda x, y: abs(abs(y - cy) - 6.5) - 1.0), colour, box)


BUTTONS = [("about", "ABOUT"), ("update", "UPDATE"), ("feedback", "FEEDBACK"),
           ("visit", "VISIT")]


def picture_button(kind, label, state):
    w, h = 120, 60
    c = Canvas(w, h, SKY_BOTTOM)
    # The frame's blue behind the tile's corners.
    for y in range(h):
        for x in range(w):
            c.px[y][x] = list(mix(SKY_TOP, SKY_BOTTOM, y / h))
    if state == 2:
        top_c, bottom_c, edge, text_c = AMBER, AMBER_DARK, (255, 236, 190), INK
    elif state == 1:
        top_c, bottom_c, edge, text_c = (150, 190, 240), (62, 104, 160), WHITE, WHITE
    else:
        top_c, bottom_c, edge, text_c = (110, 150, 205), NAVY, (205, 220, 240), WHITE
    shift = 1 if state == 2 else 0
    tile = rounded_rect(2, 2, w - 2, h - 2, 9)
    c.shape(rounded_rect(3, 4, w - 1, h - 0.5, 9), (20, 30, 50), (0, 0, w, h), 0.35)
    c.shape(tile, lambda x, y: mix(top_c, bottom_c, (y - 2) / (h - 4)), (0, 0, w, h))
    gloss = intersect(tile, rounded_rect(4, 4, w - 4, h * 0.48, 7))
    c.shape(gloss, lambda x, y: WHITE, (0, 0, w, h / 2), 0.30 if state != 2 else 0.38)
    if state == 1:
        c.shape(intersect(tile, circle(w / 2, h + 10, 48)), (200, 230, 255), (0, 0, w, h), 0.25)
    c.shape(subtract(tile, rounded_rect(3.3, 3.3, w - 3.3, h - 3.3, 8)), edge, (0, 0, w, h), 0.9)
    ecx, ecy = 27 + shift, 30 + shift
    emblem_back = mix(top_c, bottom_c, 0.55)
    if state != 2:
        c.shape(circle(ecx + 1, ecy + 1.5, 15), (10, 20, 40), (0, 0, w, h), 0.25)
    emblem(c, kind, ecx, ecy, text_c if state != 2 else (120, 60, 0), emblem_back)
    unit = 1.55 if len(label) < 8 else 1.25
    spacing = 5.8
    tw = text_width(label, unit, spacing)
    tx = 48 + (w - 6 - 48 - tw) / 2 + shift
    ty = (h - 6 * unit) / 2 + shift
    draw_text(c, label, tx, ty, unit, 1.7, text_c,
              shadow=((0, 0, 0), 1, 1, 0.35) if state != 2 else ((255, 255, 255), 1, 1, 0.4),
              spacing=spacing)
    return c


def close_glyph():
    """The close button's cross on the mask colour (its top-left pixel): the edge pixels are
    blended over the button's red so that no magenta fringe shows."""
    size = 24
    key = (255, 0, 255)
    c = Canvas(size, size, key)
    cross = strokes([(6, 6, 18, 18), (18, 6, 6, 18)], 3.2)
    for y in range(size):
        for x in range(size):
            cover = min(1.0, max(0.0, 0.5 - cross(x + 0.5, y + 0.5)))
            if cover > 0:
                c.px[y][x] = list(mix((170, 40, 40), WHITE, cover))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "about")
    os.makedirs(out, exist_ok=True)
    about_picture().save_bmp(os.path.join(out, "about.bmp"))
    close_glyph().save_bmp(os.path.join(out, "close.bmp"))
    for kind, label in BUTTONS:
        for state in range(3):
            picture_button(kind, label, state).save_bmp(
                os.path.join(out, "button-%s-%d.bmp" % (kind, state)))


if __name__ == "__main__":
    main()
