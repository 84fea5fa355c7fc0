#!/usr/bin/env python3
"""Draws the HTML window's close glyph: a 40 x 30 24-bit BMP, a white cross with a dark rim on
magenta, which the push button leaves out (its icons take the top-left pixel as the colour that
does not show). Embedded as the program resource BITMAP 701.

    tools/make_close_glyph.py [OUTPUT_FOLDER]      (default: resources/html)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import bmp_bytes  # noqa: E402

WIDTH, HEIGHT = 40, 30
KEY = (255, 0, 255)
WHITE = (255, 255, 255)
RIM = (64, 16, 16)


def cross_distance(x, y):
    """Distance of the pixel centre from the nearer of the cross's two strokes."""
    cx, cy = (WIDTH - 1) / 2, (HEIGHT - 1) / 2
    dx, dy = x - cx, y - cy
    return min(abs(dx - dy), abs(dx + dy)) / 2 ** 0.5, max(abs(dx), abs(dy))


def pixel(x, y):
    d, reach = cross_distance(x, y)
    if reach > 8.5:
        return RIM if reach <= 9.5 and d <= 2.2 else KEY
    if d <= 1.5:
        return WHITE
    if d <= 2.5:
        return RIM
    return KEY


def bmp():
    return bmp_bytes(WIDTH, HEIGHT, [[pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("resources", "html")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "close_glyph.bmp"), "wb") as f:
        f.write(bmp())


if __name__ == "__main__":
    main()
