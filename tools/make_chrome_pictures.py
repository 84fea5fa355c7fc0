#!/usr/bin/env python3
"""Draws the pictures of the window chrome, the splash and the help window.

    tools/make_chrome_pictures.py [OUTPUT_FOLDER] [FONT.ttf]
        (defaults: resources/chrome and Liberation Sans Bold from the system's fonts)

icon.ico          the program icon, one 48 x 48 entry in 256 colours with its AND mask
                  (the icon resource "AAA").
splash.bmp        400 x 300, the start-up picture.
glyph_min.bmp     40 x 30 window-button glyphs: minimise, maximise and close. The push button
glyph_max.bmp     leaves out the colour of the top-left pixel, so the glyphs are drawn without
glyph_close.bmp   soft edges against that key (a soft edge would show as a pink fringe).
glyph_add.bmp     The same for the commands above the canvas: add and remove a button, undo,
glyph_remove.bmp  redo, row layout and column layout.
glyph_undo.bmp
glyph_redo.bmp
glyph_row.bmp
glyph_column.bmp
help_NN_S.bmp     140 x 45, the help window's navigation buttons: page NN (00..09), state S
                  (0 normal, 1 over, 2 down). Outside the rounded body the pixels are the mask
                  colour RGB(253, 32, 137), which the button cuts away.

Only the standard library: a small TrueType reader (cmap format 4, simple and composite glyphs)
and a scan-line rasteriser with exact horizontal and 5-fold vertical coverage draw the text and
every shape.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import write_bmp  # noqa: E402

# ---- TrueType outlines -----------------------------------------------------------------------


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        num = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(num):
            tag, _, off, length = struct.unpack(">4sLLL", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (off, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", self.data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", self.data[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4:hhea + 8])
        self.num_hmetrics = struct.unpack(">H", self.data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()

    def _u16(self, at):
        return struct.unpack(">H", self.data[at:at + 2])[0]

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = self._u16(base + 2)
        for i in range(count):
            platform, encoding, off = struct.unpack(">HHL", self.data[base + 4 + 8 * i:
                                                                    base + 12 + 8 * i])
            sub = base + off
            if platform == 3 and encoding == 1 and self._u16(sub) == 4:
                segs = self._u16(sub + 6) // 2
                ends = sub + 14
                starts = ends + 2 * segs + 2
                deltas = starts + 2 * segs
                ranges = deltas + 2 * segs
                table = {}
                for s in range(segs):
                    end = self._u16(ends + 2 * s)
                    start = self._u16(starts + 2 * s)
                    delta = self._u16(deltas + 2 * s)
                    rng = self._u16(ranges + 2 * s)
                    for c in range(start, min(end, 0x2FF) + 1):
                        if rng == 0:
                            g = (c + delta) & 0xFFFF
                        else:
                            at = ranges + 2 * s + rng + 2 * (c - start)
                            g = self._u16(at)
                            if g:
                                g = (g + delta) & 0xFFFF
                        table[c] = g
                return table
        raise ValueError("the font has no Unicode character map")

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        i = min(glyph, self.num_hmetrics - 1)
        return self._u16(hmtx + 4 * i)

    def kerning(self, left, right):
        return 0  # the captions are short; plain advances read well enough

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">LL", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            a, b = struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4])
            a, b = a * 2, b * 2
        return self.tables["glyf"][0] + a, b - a

    def contours(self, glyph):
        """The glyph's closed contours in font units, each a list of (x, y, on_curve)."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        n = struct.unpack(">h", self.data[at:at + 2])[0]
        if n < 0:
            return self._composite(at + 10)
        ends = [self._u16(at + 10 + 2 * i) for i in range(n)]
        points = ends[-1] + 1 if ends else 0
        p = at + 10 + 2 * n
        p += 2 + self._u16(p)
        flags = []
        while len(flags) < points:
            f = self.data[p]
            p += 1
            flags.append(f)
            if f & 8:
                r = self.data[p]
                p += 1
                flags.extend([f] * r)
        flags = flags[:points]

        def coords(short_bit, same_bit):
            nonlocal p
            out, v = [], 0
            for f in flags:
                if f & short_bit:
                    d = self.data[p]
                    p += 1
                    v += d if f & same_bit else -d
                elif not f & same_bit:
                    v += struct.unpack(">h", self.data[p:p + 2])[0]
                    p += 2
                out.append(v)
            return out

        xs = coords(2, 16)
        ys = coords(4, 32)
        result, start = [], 0
        for end in ends:
            result.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, end + 1)])
            start = end + 1
        return result

    def _composite(self, p):
        result = []
        while True:
            flags, glyph = struct.unpack(">HH", self.data[p:p + 4])
            p += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", self.data[p:p + 4])
                p += 4
            else:
                dx, dy = struct.unpack(">bb", self.data[p:p + 2])
                p += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack(">h", self.data[p:p + 2])[0] / 16384.0
                p += 2
            elif flags & 0x40:
                a, d = [v / 16384.0 for v in struct.unpack(">hh", self.data[p:p + 4])]
                p += 4
            elif flags & 0x80:
                a, b, c, d = [v / 16384.0 for v in struct.unpack(">hhhh", self.data[p:p + 8])]
                p += 8
            for contour in self.contours(glyph):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on)
                               for x, y, on in contour])
            if not flags & 0x20:
                return result


def flatten_contour(points, scale, ox, oy):
    """A glyph contour (quadratic B-splines) as a closed polygon in pixels, y running down."""
    if not points:
        return []
    pts = list(points)
    # Start on an on-curve point (or the midpoint of the first two off-curve ones).
    if not pts[0][2]:
        if pts[-1][2]:
            pts = [pts[-1]] + pts[:-1]
        else:
            mid = ((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2, True)
            pts = [mid] + pts
    out = []

    def emit(x, y):
        out.append((ox + x * scale, oy - y * scale))

    n = len(pts)
    cur = pts[0]
    emit(cur[0], cur[1])
    i = 1
    while i <= n:
        p = pts[i % n]
        if p[2]:
            emit(p[0], p[1])
            cur = p
            i += 1
            continue
        nxt = pts[(i + 1) % n]
        end = nxt if nxt[2] else ((p[0] + nxt[0]) / 2, (p[1] + nxt[1]) / 2, True)
        for k in range(1, 9):
            t = k / 8
            x = (1 - t) ** 2 * cur[0] + 2 * (1 - t) * t * p[0] + t * t * end[0]
            y = (1 - t) ** 2 * cur[1] + 2 * (1 - t) * t * p[1] + t * t * end[1]
            emit(x, y)
        cur = end
        i += 2 if nxt[2] else 1
    return out


def text_polygons(font, text, size_px, x, baseline):
    """The polygons of `text` set at `size_px` pixels per em from (x, baseline)."""
    scale = size_px / font.units
    polys = []
    for ch in text:
        g = font.cmap.get(ord(ch), 0)
        for contour in font.contours(g):
            polys.append(flatten_contour(contour, scale, x, baseline))
        x += font.advance(g) * scale
    return polys


def text_width(font, text, size_px):
    return sum(font.advance(font.cmap.get(ord(ch), 0)) for ch in text) * size_px / font.units


# ---- the rasteriser --------------------------------------------------------------------------

SUB = 5  # sub-rows per pixel row


def coverage(polys, width, height):
    """Coverage 0..1 of each pixel by the polygons, non-zero winding."""
    cov = [[0.0] * width for _ in range(height)]
    edges = []
    for poly in polys:
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 == y1:
                continue
            edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
    if not edges:
        return cov
    top = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
    bottom = min(height, int(math.ceil(max(max(e[1], e[3]) for e in edges))) + 1)
    for row in range(top, bottom):
        line = cov[row]
        for s in range(SUB):
            y = row + (s + 0.5) / SUB
            xs = []
            for x0, y0, x1, y1, w in edges:
                lo, hi = (y0, y1) if y0 < y1 else (y1, y0)
                if lo <= y < hi:
                    xs.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), w))
            if not xs:
                continue
            xs.sort()
            wind = 0
            for j in range(len(xs) - 1):
                wind += xs[j][1]
                if wind == 0:
                    continue
                a, b = max(0.0, xs[j][0]), min(float(width), xs[j + 1][0])
                if b <= a:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    line[ia] += (b - a) / SUB
                    continue
                line[ia] += (ia + 1 - a) / SUB
                for k in range(ia + 1, min(ib, width)):
                    line[k] += 1.0 / SUB
                if ib < width:
                    line[ib] += (b - ib) / SUB
    for line in cov:
        for i, v in enumerate(line):
            if v > 1.0:
                line[i] = 1.0
    return cov


def rounded_rect(x0, y0, x1, y1, r, steps=12):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
                       (x0 + r, y0 + r, 180)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ellipse(cx, cy, rx, ry, steps=64):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def thick_line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n * w / 2, dx / n * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rgb(ole):
    """An OLE colour (&HBBGGRR) as (r, g, b)."""
    return (ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF)


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[tuple(float(c) for c in colour) for _ in range(w)] for _ in range(h)]

    def fill(self, polys, paint, alpha=1.0, hard=False):
        """Paints the polygons; paint is a colour or a function (x, y) -> colour."""
        cov = coverage(polys, self.w, self.h)
        for y in range(self.h):
            line, row = cov[y], self.px[y]
            for x in range(self.w):
                c = line[x]
                if c <= 0:
                    continue
                if hard:
                    c = 1.0 if c >= 0.5 else 0.0
                    if c == 0:
                        continue
                src = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                row[x] = mix(row[x], src, c * alpha)

    def shade(self, paint):
        for y in range(self.h):
            for x in range(self.w):
                self.px[y][x] = paint(x + 0.5, y + 0.5, self.px[y][x])

    def text(self, font, s, size, x, baseline, paint, alpha=1.0):
        self.fill(text_polygons(font, s, size, x, baseline), paint, alpha)

    def centred_text(self, font, s, size, cx, baseline, paint, alpha=1.0):
        self.text(font, s, size, cx - text_width(font, s, size) / 2, baseline, paint, alpha)

    def rgb_bytes(self, y):
        return [tuple(max(0, min(255, int(round(v)))) for v in self.px[y][x])
                for x in range(self.w)]

    def save_bmp(self, path):
        write_bmp(path, self.w, self.h, [self.rgb_bytes(y) for y in range(self.h)])


def vertical(top, bottom, y0, y1):
    def paint(x, y):
        t = min(1.0, max(0.0, (y - y0) / max(1e-6, y1 - y0)))
        return mix(top, bottom, t)
    return paint


# ---- the program icon ------------------------------------------------------------------------

NAVY = rgb(0x855431)        # the tool bar's deep blue
STEEL = rgb(0xA48D7E)       # its blue-grey
MIST = rgb(0xDDCDC3)
ORANGE = rgb(0x2B7AD1)      # the pressed tool-bar button
GOLD = rgb(0x1CBCF9)
WHITE = (255, 255, 255)


def glossy_pill(c, font, x0, y0, x1, y1, top, bottom, label=None, size=0, radius=None):
    r = (y1 - y0) / 2 if radius is None else radius
    c.fill([rounded_rect(x0, y0 + 1.5, x1, y1 + 1.5, r)], (0, 0, 0), 0.35)  # drop shadow
    c.fill([rounded_rect(x0, y0, x1, y1, r)], vertical(top, bottom, y0, y1))
    # The glass: a pale band over the upper half.
    c.fill([rounded_rect(x0 + 1.5, y0 + 1, x1 - 1.5, y0 + (y1 - y0) * 0.5, r * 0.8)],
           vertical(WHITE, mix(top, WHITE, 0.2), y0, y0 + (y1 - y0) * 0.5), 0.45)
    if label:
        base = (y0 + y1) / 2 + size * 0.36
        c.centred_text(font, label, size, (x0 + x1) / 2 + 0.7, base + 0.8, (0, 0, 0), 0.45)
        c.centred_text(font, label, size, (x0 + x1) / 2, base, WHITE)


def draw_icon(font):
    c = Canvas(48, 48, (0, 0, 0))
    body = rounded_rect(2, 2, 46, 46, 9)
    c.fill([body], vertical((64, 110, 190), NAVY, 2, 46))
    c.fill([rounded_rect(3, 3, 45, 22, 8)], vertical(WHITE, (120, 160, 220), 3, 22), 0.35)
    # Three navigation buttons, the middle one chosen.
    glossy_pill(c, font, 8, 8, 40, 17, STEEL, NAVY)
    glossy_pill(c, font, 8, 20, 40, 29, GOLD, ORANGE)
    glossy_pill(c, font, 8, 32, 40, 41, STEEL, NAVY)
    # A pointer on the chosen button.
    arrow = [(30, 23), (30, 38), (33.5, 34.5), (36, 40), (38.5, 39), (36, 33.5), (41, 33.5)]
    c.fill([[(x + 1, y + 1) for x, y in arrow]], (0, 0, 0), 0.4)
    c.fill([arrow], (30, 30, 30))
    inner = [(29.6, 23.6), (29.6, 35.8), (32.5, 33), (35, 38.6), (36.6, 38), (34.2, 32.6),
             (38.2, 32.6)]
    c.fill([inner], WHITE)
    mask = coverage([body], 48, 48)
    return c, mask


def save_ico(canvas, mask, path):
    """One 48 x 48 entry of 8 bits: a 6 x 7 x 6 colour cube and four greys as its palette."""
    levels_r = [0, 51, 102, 153, 204, 255]
    levels_g = [0, 42, 85, 128, 170, 213, 255]
    levels_b = [0, 51, 102, 153, 204, 255]
    palette = [(r, g, b) for r in levels_r for g in levels_g for b in levels_b]
    palette += [(32, 32, 32), (96, 96, 96), (160, 160, 160), (224, 224, 224)]

    def nearest(c):
        best, bd = 0, 1e18
        for i, p in enumerate(palette):
            d = (p[0] - c[0]) ** 2 * 0.3 + (p[1] - c[1]) ** 2 * 0.59 + (p[2] - c[2]) ** 2 * 0.11
            if d < bd:
                best, bd = i, d
        return best

    w = h = 48
    err = [[[0.0, 0.0, 0.0] for _ in range(w + 2)] for _ in range(h + 1)]
    index = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            # Soft edges go onto a mid grey that reads on light and dark task bars alike.
            c = mix((128, 128, 128), canvas.px[y][x], mask[y][x]) if mask[y][x] >= 0.5 else (0, 0, 0)
            want = [c[k] + err[y][x + 1][k] for k in range(3)]
            i = nearest(want)
            index[y][x] = i
            if mask[y][x] < 0.5:
                continue
            e = [want[k] - palette[i][k] for k in range(3)]
            for dx, dy, f in ((1, 0, 7 / 16), (-1, 1, 3 / 16), (0, 1, 5 / 16), (1, 1, 1 / 16)):
                for k in range(3):
                    err[y + dy][x + 1 + dx][k] += e[k] * f
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        xor += bytes(index[y])
    and_stride = ((w + 31) // 32) * 4
    andm = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(and_stride)
        for x in range(w):
            if mask[y][x] < 0.5:
                bits[x // 8] |= 0x80 >> (x % 8)
        andm += bits
    info = struct.pack("<LllHHLLllLL", 40, w, h * 2, 1, 8, 0, len(xor) + len(andm), 0, 0, 256, 0)
    image = info + pal + xor + andm
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHLL", w, h, 0, 0, 1, 8,
                                                           len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


def icon_preview(canvas, mask):
    out = Canvas(48, 48, (200, 200, 200))
    for y in range(48):
        for x in range(48):
            out.px[y][x] = mix(out.px[y][x], canvas.px[y][x], mask[y][x])
    return out


# ---- the splash --------------------------------------------------------------------------------


def draw_splash(font, regular):
    w, h = 400, 300
    c = Canvas(w, h)

    def sky(x, y):
        # A deep blue with a soft light above the middle.
        base = mix((22, 44, 92), (6, 14, 38), y / h)
        d = math.hypot((x - 200) / 260, (y - 70) / 170)
        return mix(base, (70, 120, 200), max(0.0, 1 - d) ** 2 * 0.85)

    c.fill([[(0, 0), (w, 0), (w, h), (0, h)]], sky)
    # Faint diagonal light streaks.
    for k in range(6):
        x = -60 + k * 85
        c.fill([[(x, 0), (x + 26, 0), (x + 146, h), (x + 120, h)]], (120, 170, 255), 0.035)
    # The title and the line under it.
    title = "Zentrix"
    size = 62
    tw = text_width(font, title, size)
    c.text(font, title, size, (w - tw) / 2 + 2, 112 + 3, (0, 0, 0), 0.5)
    c.text(font, title, size, (w - tw) / 2, 112, vertical(WHITE, (175, 205, 245), 66, 112))
    c.centred_text(regular, "Web Navigation Button Designer", 15, w / 2, 140, (200, 218, 245))
    c.fill([rounded_rect(70, 154, 330, 156, 1)], lambda x, y: mix((60, 100, 170),
                                                                   (150, 190, 250),
                                                                   1 - abs(x - 200) / 130))
    # A navigation bar of web buttons, one of them hovered.
    bar_y0, bar_y1 = 182, 212
    c.fill([rounded_rect(28, bar_y0 - 8, 372, bar_y1 + 8, 10)], (0, 0, 0), 0.25)
    c.fill([rounded_rect(28, bar_y0 - 8, 372, bar_y1 + 8, 10)], (255, 255, 255), 0.05)
    labels = ["Home", "Products", "Gallery", "Contact"]
    x = 38
    for i, label in enumerate(labels):
        x1 = x + 74
        if i == 1:
            glossy_pill(c, font, x, bar_y0, x1, bar_y1, GOLD, ORANGE, label, 12, radius=8)
        else:
            glossy_pill(c, font, x, bar_y0, x1, bar_y1, mix(STEEL, WHITE, 0.15), NAVY, label, 12,
                        radius=8)
        x = x1 + 10
    # A pointer over the hovered button.
    px, py = 170, 200
    arrow = [(0, 0), (0, 17), (4, 13), (7, 20), (10, 19), (7, 12), (12, 12)]
    c.fill([[(px + ax + 1.5, py + ay + 1.5) for ax, ay in arrow]], (0, 0, 0), 0.4)
    c.fill([[(px + ax, py + ay) for ax, ay in arrow]], (20, 20, 20))
    inner = [(0.9, 2.2), (0.9, 14.8), (4.2, 11.6), (7.4, 18.7), (8.8, 18.1), (5.7, 11.1),
             (9.9, 11.1)]
    c.fill([[(px + ax, py + ay) for ax, ay in inner]], WHITE)
    c.centred_text(regular, "Loading ...", 11, w / 2, 262, (150, 175, 215))
    c.text(regular, "Version 1.0", 10, 12, 290, (120, 145, 190))
    c.text(regular, "Free for personal use", 10, w - 12 - text_width(regular, "Free for personal use",
                                                                      10), 290, (120, 145, 190))
    return c


# ---- the window-button glyphs ----------------------------------------------------------------

KEY = (255, 0, 255)


def glyph(polys):
    c = Canvas(40, 30, KEY)
    shadow = [[(x + 2, y + 2) for x, y in p] for p in polys]
    c.fill(shadow, (32, 48, 80), hard=True)
    c.fill(polys, WHITE, hard=True)
    return c


def draw_glyphs():
    minimise = glyph([[(9, 19), (31, 19), (31, 24), (9, 24)]])
    outer = [(8, 4), (32, 4), (32, 26), (8, 26)]
    inner = [(12, 11), (12, 22), (28, 22), (28, 11)]  # the other way round: a hole
    maximise = glyph([outer, inner])
    close = glyph([thick_line(10, 4, 30, 24, 5.5), thick_line(30, 4, 10, 24, 5.5)])
    return minimise, maximise, close


def curved_arrow(mirror):
    """A thick arc over the top with its head pointing down-left (undo) or down-right (redo)."""
    cx, cy, r_out, r_in = 21, 18, 12, 6.5
    arc = []
    steps = 16
    for k in range(steps + 1):
        a = math.radians(200 - 200 * k / steps)
        arc.append((cx + r_out * math.cos(a), cy - r_out * math.sin(a)))
    for k in range(steps, -1, -1):
        a = math.radians(200 - 200 * k / steps)
        arc.append((cx + r_in * math.cos(a), cy - r_in * math.sin(a)))
    # The arc starts on the left at 200 degrees; the head sits at that end.
    a = math.radians(200)
    hx, hy = cx + (r_out + r_in) / 2 * math.cos(a), cy - (r_out + r_in) / 2 * math.sin(a)
    head = [(hx - 8.5, hy - 1), (hx + 8.5, hy - 1), (hx, hy + 9)]
    polys = [arc, head]
    if mirror:
        polys = [[(40 - x, y) for x, y in p][::-1] for p in polys]
    return polys


def draw_command_glyphs():
    """Add, remove, undo, redo, row layout and column layout."""
    add = glyph([[(17, 4), (23, 4), (23, 12), (31, 12), (31, 18), (23, 18), (23, 26), (17, 26),
                  (17, 18), (9, 18), (9, 12), (17, 12)]])
    remove = glyph([[(9, 12), (31, 12), (31, 18), (9, 18)]])
    undo = glyph(curved_arrow(False))
    redo = glyph(curved_arrow(True))
    row = glyph([[(x, 9), (x + 9, 9), (x + 9, 21), (x, 21)] for x in (4, 15.5, 27)])
    column = glyph([[(11, y), (29, y), (29, y + 6), (11, y + 6)] for y in (3, 12, 21)])
    return add, remove, undo, redo, row, column


# ---- the help buttons --------------------------------------------------------------------------

HELP_PAGES = ["Introduction", "Quick Start", "Button Settings", "Text Settings", "Icon Settings",
              "Texture Settings", "Link Settings", "Export Settings", "HTML Export", "License"]
MASK = rgb(0x8920FD)
COLUMN = (22, 62, 226)  # the navigation column behind the buttons' edges


def help_button(font, label, page, state):
    c = Canvas(140, 45, MASK)
    faces = [(STEEL, NAVY), ((125, 168, 232), (44, 92, 172)), (GOLD, ORANGE)]
    top, bottom = faces[state]
    body = rounded_rect(1, 1, 139, 44, 9)
    cov = coverage([body], 140, 45)
    face = Canvas(140, 45, COLUMN)
    face.fill([[(0, 0), (140, 0), (140, 45), (0, 45)]], vertical(top, bottom, 1, 44))
    # Glass over the upper half, a thin light rim and a darker lower rim.
    face.fill([rounded_rect(3, 2.5, 137, 22, 7)], vertical(WHITE, mix(top, WHITE, 0.3), 2, 22),
              0.5 if state != 2 else 0.4)
    face.fill([rounded_rect(1, 1, 139, 44, 9), rounded_rect(2, 43, 138, 2, 8)],
              WHITE, 0.55)
    # A page marker: a small disc with the page's number.
    disc = (21, 22.5)
    face.fill([ellipse(disc[0], disc[1] + 1, 12, 12)], (0, 0, 0), 0.25)
    face.fill([ellipse(disc[0], disc[1], 12, 12)],
              vertical(WHITE, (205, 215, 232), 10, 35) if state != 2 else
              vertical(WHITE, (255, 236, 200), 10, 35))
    number = str(page + 1)
    ink = NAVY if state != 2 else (150, 70, 10)
    face.centred_text(font, number, 13, disc[0], disc[1] + 4.7, ink)
    size = 13.5
    while text_width(font, label, size) > 98:
        size -= 0.5
    tx = 38 + (98 - text_width(font, label, size)) / 2
    shadow = (40, 40, 60) if state != 1 else (90, 100, 130)
    face.text(font, label, size, tx + 1, 27.5 + 1, shadow, 0.6)
    face.text(font, label, size, tx, 27.5, WHITE)
    for y in range(45):
        for x in range(140):
            v = cov[y][x]
            if v < 0.5:
                continue  # cut away: the mask colour exactly
            # Soft edges lean towards the column's blue, which shows around the button.
            c.px[y][x] = mix(COLUMN, face.px[y][x], min(1.0, (v - 0.5) * 2 + 0.5))
    return c


# ---- main ----------------------------------------------------------------------------------------


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/chrome"
    bold_path = sys.argv[2] if len(sys.argv) > 2 else \
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
    regular_path = os.path.join(os.path.dirname(bold_path),
                                os.path.basename(bold_path).replace("Bold", "Regular"))
    if not os.path.exists(regular_path):
        regular_path = bold_path
    bold, regular = Font(bold_path), Font(regular_path)
    os.makedirs(out, exist_ok=True)
    icon, mask = draw_icon(bold)
    save_ico(icon, mask, os.path.join(out, "icon.ico"))
    if os.environ.get("ZX_PREVIEW"):
        icon_preview(icon, mask).save_bmp(os.path.join(os.environ["ZX_PREVIEW"], "icon.bmp"))
    draw_splash(bold, regular).save_bmp(os.path.join(out, "splash.bmp"))
    for name, picture in zip(("min", "max", "close"), draw_glyphs()):
        picture.save_bmp(os.path.join(out, "glyph_%s.bmp" % name))
    for name, picture in zip(("add", "remove", "undo", "redo", "row", "column"),
                             draw_command_glyphs()):
        picture.save_bmp(os.path.join(out, "glyph_%s.bmp" % name))
    for page, label in enumerate(HELP_PAGES):
        for state in range(3):
            help_button(bold, label, page, state).save_bmp(
                os.path.join(out, "help_%02d_%d.bmp" % (page, state)))


if __name__ == "__main__":
    main()
