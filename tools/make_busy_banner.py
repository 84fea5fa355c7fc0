#!/usr/bin/env python3
"""Makes the picture of the busy banner that stands over the canvas while buttons are exported:
300 x 79 pixels, a 24-bit BMP file.

    tools/make_busy_banner.py [OUTPUT_FOLDER]     (default: resources/banner)

writes busy-banner.bmp, embedded as the program's bitmap resource 651. The banner stretches it
over nearly its whole body, below the caption band; its label and progress bar lie over the
left two thirds, so those stay a quiet pale gradient, and the right end carries the picture of
three buttons going down into a folder.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import bmp_bytes  # noqa: E402

WIDTH, HEIGHT = 300, 79


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0)] * WIDTH for _ in range(HEIGHT)]

    def blend(self, x, y, c, a):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT and a > 0:
            self.px[y][x] = mix(self.px[y][x], c, a)

    def rounded_box(self, left, top, right, bottom, r, fill_top, fill_bottom, edge):
        """A filled box with corners of radius r, anti-aliased by 4 x 4 samples per pixel."""
        for y in range(top - 1, bottom + 2):
            for x in range(left - 1, right + 2):
                inside = 0
                for sy in range(4):
                    for sx in range(4):
                        px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                        cx = min(max(px, left + r), right - r)
                        cy = min(max(py, top + r), bottom - r)
                        if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                            inside += 1
                if inside:
                    t = (y - top) / max(1, bottom - top)
                    c = mix(fill_top, fill_bottom, t)
                    near_edge = (x <= left or x >= right - 1 or y <= top or y >= bottom - 1)
                    self.blend(x, y, edge if near_edge else c, inside / 16)

    def polygon(self, points, c):
        """A filled convex polygon, anti-aliased by 4 x 4 samples per pixel."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
                inside = 0
                for sy in range(4):
                    for sx in range(4):
                        px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                        signs = set()
                        for i in range(len(points)):
                            ax, ay = points[i]
                            bx, by = points[(i + 1) % len(points)]
                            signs.add((bx - ax) * (py - ay) - (by - ay) * (px - ax) >= 0)
                        if len(signs) == 1:
                            inside += 1
                self.blend(x, y, c, inside / 16)

    def bmp(self):
        return bmp_bytes(WIDTH, HEIGHT, self.px)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("resources", "banner")
    os.makedirs(out, exist_ok=True)
    c = Canvas()
    top, bottom = (247, 250, 254), (214, 228, 245)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            # A soft light from the upper left.
            glow = math.exp(-(((x - 60) / 140.0) ** 2 + ((y - 10) / 50.0) ** 2))
            c.px[y][x] = mix(mix(top, bottom, y / (HEIGHT - 1)), (255, 255, 255), 0.5 * glow)
    # A fine rule under the label and the bar's area.
    for x in range(8, 222):
        c.blend(x, 72, (170, 195, 230), 0.6 * math.sin(math.pi * (x - 8) / 214))

    # The folder: back flap, then its front.
    c.rounded_box(238, 44, 292, 72, 3, (236, 196, 96), (214, 160, 62), (176, 128, 44))
    c.rounded_box(238, 40, 258, 48, 2, (236, 196, 96), (228, 184, 84), (176, 128, 44))
    # Three buttons on their way down into it.
    blues = [((150, 190, 240), (77, 137, 210)), ((170, 205, 245), (101, 145, 205)),
             ((190, 218, 250), (120, 165, 220))]
    for i, (light, dark) in enumerate(blues):
        y = 6 + i * 9
        c.rounded_box(246 + i * 2, y, 286 - i * 2, y + 11, 4, light, dark, (60, 100, 165))
    # The arrow down.
    c.polygon([(258, 36), (274, 36), (266, 46)], (255, 255, 255))
    c.polygon([(260, 36), (272, 36), (266, 44)], (77, 137, 210))
    c.rounded_box(240, 52, 290, 73, 3, (250, 214, 120), (226, 176, 70), (176, 128, 44))

    with open(os.path.join(out, "busy-banner.bmp"), "wb") as f:
        f.write(c.bmp())


if __name__ == "__main__":
    main()
