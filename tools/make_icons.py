#!/usr/bin/env python3
"""Draws the icons shipped with the program as 40 x 40 PNG files with alpha.

    tools/make_icons.py [OUTPUT_FOLDER]      (default: data/Icons)

Each icon is a shape given as a signed distance (negative inside, in pixels), so that the fill,
a darker outline ring around it and the anti-aliased edges all come from one function: a pixel
is sampled 4 x 4 times, and each sample is fill (distance < 0), outline (< OUTLINE) or clear.
The fill runs from a light tint at the top to the icon's colour at the bottom, with a soft
gloss on the upper half, so the icons read on light and dark buttons alike.

Home.png is the icon the icon panel's preview starts with.

Only the standard library (zlib for the PNG data).
"""

import math
import os
import struct
import sys
import zlib

SIZE = 40
OUTLINE = 1.3
SAMPLES = 4

# ---- signed distances ----------------------------------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, width):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - width


def rotated(shape, cx, cy, angle):
    ca, sa = math.cos(angle), math.sin(angle)

    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, *cuts):
    return lambda x, y: max(shape(x, y), *(-c(x, y) for c in cuts))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def half_plane(nx, ny, offset):
    """Inside where nx * x + ny * y < offset."""
    length = math.hypot(nx, ny)
    return lambda x, y: (nx * x + ny * y - offset) / length


# ---- the icons -----------------------------------------------------------------------------------


def home():
    roof = polygon([(20, 4), (37, 19), (33, 19), (33, 35), (7, 35), (7, 19), (3, 19)])
    chimney = box(29, 10, 2.5, 5)
    door = box(20, 29.5, 3.5, 5.6, 1)
    window = box(27, 23, 2.5, 2.5, 0.5)
    return subtract(union(roof, chimney), door, window)


def mail():
    body = box(20, 20.5, 16, 11, 2)
    flap = union(capsule(5.5, 11.5, 20, 22, 1.1), capsule(34.5, 11.5, 20, 22, 1.1))
    return subtract(body, flap)


def info():
    return subtract(circle(20, 20, 16), circle(20, 11.5, 2.6), box(20, 23.5, 2.2, 7.5, 1))


def search():
    return union(ring(16, 16, 10, 2.8), capsule(23.5, 23.5, 34, 34, 3.4))


def user():
    head = circle(20, 13, 7.5)
    shoulders = intersect(circle(20, 40, 16), half_plane(0, 1, 35.5))
    return union(head, shoulders)


def cart():
    basket = polygon([(9, 11), (35, 11), (31, 25), (12, 25)])
    slats = union(box(16, 18, 0.9, 5), box(22, 18, 0.9, 5), box(28, 18, 0.9, 5))
    handle = capsule(3, 6, 8, 6, 1.6)
    post = capsule(8, 6, 13, 28, 1.6)
    rail = capsule(13, 29, 32, 29, 1.6)
    wheels = union(circle(15, 34, 3), circle(29, 34, 3))
    return union(subtract(basket, slats), handle, post, rail, wheels)


def phone():
    body = box(20, 20, 10, 17, 3)
    screen = box(20, 18, 7, 11, 0.5)
    button = circle(20, 33, 1.8)
    speaker = capsule(17, 5.5, 23, 5.5, 0.8)
    return subtract(body, screen, button, speaker)


def star():
    points = []
    for i in range(10):
        r = 17 if i % 2 == 0 else 7
        a = -math.pi / 2 + i * math.pi / 5
        points.append((20 + r * math.cos(a), 21.5 + r * math.sin(a)))
    return polygon(points)


def arrow():
    return polygon([(4, 15), (21, 15), (21, 6), (36, 20), (21, 34), (21, 25), (4, 25)])


def download():
    head = polygon([(8, 17), (16, 17), (16, 4), (24, 4), (24, 17), (32, 17), (20, 30)])
    tray = union(box(20, 35, 16, 2.2, 1), box(5.8, 31, 2.2, 6, 1), box(34.2, 31, 2.2, 6, 1))
    return union(head, tray)


def help_icon():
    hook = intersect(ring(20, 14.5, 5.5, 2.2),
                     union(half_plane(0, 1, 14.5), half_plane(-1, 0, -20)))
    stem = capsule(25.3, 16.5, 20, 21.5, 2.2)
    neck = capsule(20, 21.5, 20, 24, 2.2)
    dot = circle(20, 30, 2.6)
    return subtract(circle(20, 20, 17), hook, stem, neck, dot)


def settings():
    teeth = [rotated(box(20, 4.5, 3.2, 4.0, 1), 20, 20, k * math.pi / 4) for k in range(8)]
    wheel = union(circle(20, 20, 12.5), *teeth)
    return subtract(wheel, circle(20, 20, 5))


def heart():
    lobes = union(circle(13.5, 14, 8), circle(26.5, 14, 8))
    point = polygon([(6.2, 17.5), (33.8, 17.5), (20, 34)])
    return union(lobes, point)


def calendar():
    page = box(20, 21.5, 15, 14, 2)
    binding = union(box(13, 6, 1.6, 3.5, 1), box(27, 6, 1.6, 3.5, 1))
    cells = []
    for row in range(3):
        for col in range(4):
            cells.append(box(10 + col * 6.7, 19.5 + row * 5.6, 2.1, 1.8, 0.4))
    return union(subtract(page, box(20, 12, 13, 1.0), *cells), binding)


ICONS = [
    # file, shape, base colour
    ("Home.png", home, (232, 116, 36)),
    ("Mail.png", mail, (40, 120, 210)),
    ("Info.png", info, (30, 140, 220)),
    ("Search.png", search, (70, 90, 120)),
    ("User.png", user, (60, 150, 80)),
    ("Cart.png", cart, (210, 70, 60)),
    ("Phone.png", phone, (80, 80, 96)),
    ("Star.png", star, (240, 180, 20)),
    ("Arrow.png", arrow, (40, 160, 90)),
    ("Download.png", download, (30, 130, 200)),
    ("Help.png", help_icon, (130, 80, 200)),
    ("Settings.png", settings, (110, 120, 130)),
    ("Heart.png", heart, (220, 40, 80)),
    ("Calendar.png", calendar, (200, 60, 50)),
]

# ---- painting ------------------------------------------------------------------------------------


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def paint(shape, colour):
    light = mix(colour, (255, 255, 255), 0.55)
    dark = mix(colour, (0, 0, 0), 0.5)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            cover = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    d = shape(x, y)
                    if d >= OUTLINE:
                        continue
                    if d < 0:
                        c = mix(light, colour, y / SIZE * 1.1)
                        if y < SIZE * 0.45:  # the gloss on the upper half
                            c = mix(c, (255, 255, 255), 0.18 * (1 - y / (SIZE * 0.45)))
                    else:
                        c = dark
                    cover += 1
                    for i in range(3):
                        acc[i] += c[i]
            if cover == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = cover / (SAMPLES * SAMPLES)
                row.append(tuple(int(round(acc[i] / cover)) for i in range(3)) +
                           (int(round(255 * alpha)),))
        rows.append(row)
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Icons")
    os.makedirs(folder, exist_ok=True)
    for name, shape, colour in ICONS:
        path = os.path.join(folder, name)
        write_png(path, paint(shape(), colour))
        print(path)


if __name__ == "__main__":
    main()
