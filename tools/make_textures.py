#!/usr/bin/env python3
"""Draws the textures shipped with the program and the texture panel's placeholder picture.

    tools/make_textures.py [DATA_TEXTURES_FOLDER [RESOURCE_FOLDER]]
        (defaults: data/Textures and resources/textures)

Every texture is a tile that repeats without a seam (its noise and patterns are periodic over
the tile), calm enough to lie under a caption at the texture panel's opacity: the button
stretches it over its whole face and blends it in colour or in grey. GIF files are indexed
along one colour ramp per texture (256 shades); JPEG files use the encoder of
make_skin_sheets.py.

35i740.gif is the texture a new button starts with. texture_placeholder.bmp (96 x 65, 24-bit)
is the same texture cut to the preview's design size: the texture panel shows it until a
texture is chosen, so that at start the preview already shows what "Apply Texture" gives. It is
compiled in as the bitmap resource 651.

Only the standard library.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import ramp, write_bmp, write_jpeg  # noqa: E402

# ---- periodic noise ------------------------------------------------------------------------------


def lattice(ix, iy, period, seed, period_y=None):
    ix, iy = ix % period, iy % (period_y or period)
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def smooth(t):
    return t * t * (3 - 2 * t)


def noise(u, v, period, seed, period_y=None):
    """Value noise over the unit tile with `period` cells across (`period_y` down, the same when
    absent); wraps at u, v = 1."""
    py = period_y or period
    x, y = u * period, v * py
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = smooth(x - ix), smooth(y - iy)
    a, b = lattice(ix, iy, period, seed, py), lattice(ix + 1, iy, period, seed, py)
    c, d = lattice(ix, iy + 1, period, seed, py), lattice(ix + 1, iy + 1, period, seed, py)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fbm(u, v, period, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amplitude * noise(u, v, period << o, seed + 31 * o)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def clamp01(t):
    return max(0.0, min(1.0, t))


# ---- the textures: f(u, v) -> shade 0..1 along the texture's ramp ---------------------------------


def linen(u, v):
    """The starting texture: a fine linen weave with a soft cloud under it."""
    warp = 0.5 + 0.5 * math.sin(2 * math.pi * 24 * u + 1.2 * math.sin(2 * math.pi * 3 * v))
    weft = 0.5 + 0.5 * math.sin(2 * math.pi * 24 * v + 1.2 * math.sin(2 * math.pi * 2 * u))
    fibre = fbm(u, v, 16, 7, 3)
    cloud = fbm(u, v, 3, 11, 3)
    return clamp01(0.25 + 0.22 * warp * weft + 0.25 * fibre + 0.3 * cloud)


def brushed_metal(u, v):
    """Long streaks across, fine and irregular down."""
    sheen = fbm(u, v, 2, 3, 2) * 0.25
    fine = (noise(u, v, 2, 5, 96) * 0.5 + noise(u, v, 4, 7, 48) * 0.3 + noise(u, v, 1, 9, 128) * 0.2)
    return clamp01(0.2 + sheen + 0.55 * fine)


def marble(u, v):
    turbulence = fbm(u, v, 4, 21, 5)
    vein = abs(math.sin(2 * math.pi * (u + v) * 2 + 7.0 * turbulence))
    return clamp01(0.15 + 0.85 * vein ** 0.35)


def wood(u, v):
    bend = fbm(u, v, 2, 41, 3)
    rings = (v * 9 + 2.5 * bend) % 1.0
    grain = noise(u, v, 64, 43)
    return clamp01(0.3 + 0.45 * smooth(abs(rings * 2 - 1)) + 0.25 * grain)


def waves(u, v):
    a = math.sin(2 * math.pi * (3 * u + 2 * v) + 2.0 * fbm(u, v, 2, 51, 2))
    b = math.sin(2 * math.pi * (-2 * u + 3 * v) + 1.5 * fbm(u, v, 2, 53, 2))
    return clamp01(0.5 + 0.25 * a + 0.25 * b)


def clouds(u, v):
    return clamp01((fbm(u, v, 4, 61, 5) - 0.2) * 1.6)


def carbon(u, v):
    """A two-over-two twill: diagonal bands of fibre bundles."""
    n = 12
    cx, cy = u * n, v * n
    ix, iy = int(cx) % n, int(cy) % n
    fx, fy = cx - math.floor(cx), cy - math.floor(cy)
    over = ((ix + iy) // 2) % 2 == 0
    along = fx if over else fy
    across = fy if over else fx
    shine = 0.5 + 0.5 * math.cos(math.pi * (across * 2 - 1))
    return clamp01(0.15 + 0.6 * shine * (0.8 + 0.2 * math.sin(math.pi * along)))


def diamond_plate(u, v):
    n = 6
    x, y = (u * n) % 1.0, (v * n) % 1.0
    rise = 0.0
    for ox, oy, direction in ((0.25, 0.25, 1), (0.75, 0.75, -1)):
        dx, dy = x - ox, y - oy
        dx -= round(dx)
        dy -= round(dy)
        along = (dx + direction * dy) / math.sqrt(2)
        across = (dx - direction * dy) / math.sqrt(2)
        if abs(along) < 0.2 and abs(across) < 0.05:
            rise = 1.0 - abs(along) / 0.2 * 0.4 + across * 4
    base = 0.35 + 0.15 * noise(u, v, 32, 71)
    return clamp01(base + 0.45 * rise)


def leather(u, v):
    cells = 10
    x, y = u * cells, v * cells
    best, second = 9.0, 9.0
    for oy in (-1, 0, 1):
        for ox in (-1, 0, 1):
            cx, cy = math.floor(x) + ox, math.floor(y) + oy
            px = cx + lattice(cx, cy, cells, 81)
            py = cy + lattice(cx, cy, cells, 83)
            d = math.hypot(x - px, y - py)
            if d < best:
                best, second = d, best
            elif d < second:
                second = d
    crease = clamp01((second - best) * 3)
    return clamp01(0.25 + 0.5 * crease + 0.25 * noise(u, v, 40, 85))


TEXTURES = [
    # file, size, pattern, ramp
    ("35i740.gif", 96, linen,
     [(0.0, (164, 140, 112)), (0.5, (214, 196, 168)), (1.0, (246, 238, 222))]),
    ("BrushedMetal.jpg", 128, brushed_metal,
     [(0.0, (96, 100, 108)), (0.6, (176, 180, 188)), (1.0, (236, 238, 242))]),
    ("Marble.jpg", 128, marble,
     [(0.0, (120, 124, 132)), (0.35, (200, 198, 196)), (1.0, (248, 246, 242))]),
    ("Wood.jpg", 128, wood,
     [(0.0, (96, 56, 28)), (0.5, (156, 104, 58)), (1.0, (206, 158, 104))]),
    ("Waves.gif", 96, waves,
     [(0.0, (24, 72, 128)), (0.5, (64, 140, 200)), (1.0, (190, 226, 246))]),
    ("Clouds.jpg", 128, clouds,
     [(0.0, (84, 136, 204)), (0.55, (178, 206, 238)), (1.0, (252, 252, 255))]),
    ("Carbon.gif", 96, carbon,
     [(0.0, (12, 12, 14)), (0.6, (58, 60, 66)), (1.0, (132, 136, 144))]),
    ("DiamondPlate.gif", 96, diamond_plate,
     [(0.0, (88, 92, 98)), (0.5, (150, 154, 160)), (1.0, (230, 232, 236))]),
    ("Leather.jpg", 128, leather,
     [(0.0, (58, 30, 18)), (0.5, (118, 66, 36)), (1.0, (172, 114, 70))]),
]

# ---- writers -------------------------------------------------------------------------------------


def lzw_encode(indices, min_code_size=8):
    """GIF's variable-length LZW over 8-bit indices, with a clear code whenever the table fills."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bit_buffer, bit_count = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}

    table, next_code, size = fresh(), end + 1, min_code_size + 1
    emit(clear, size)
    current = b""
    for index in indices:
        grown = current + bytes([index])
        if grown in table:
            current = grown
            continue
        emit(table[current], size)
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, next_code, size = fresh(), end + 1, min_code_size + 1
        current = bytes([index])
    if current:
        emit(table[current], size)
    emit(end, size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def write_gif(path, width, height, indices, palette):
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)  # global table of 256 entries
    for r, g, b in palette:
        out += bytes([r, g, b])
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    data = lzw_encode(indices)
    out.append(8)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00\x3b"
    with open(path, "wb") as f:
        f.write(out)


def shade_grid(pattern, width, height, tile):
    """Shades 0..255 of the pattern over width x height, the tile `tile` pixels a side."""
    return [[int(round(255 * pattern((x + 0.5) / tile % 1.0, (y + 0.5) / tile % 1.0)))
             for x in range(width)] for y in range(height)]


def palette_of(stops):
    return [tuple(int(round(c)) for c in ramp(stops, i / 255.0)) for i in range(256)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Textures")
    resources = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "resources", "textures")
    os.makedirs(data, exist_ok=True)
    os.makedirs(resources, exist_ok=True)
    for name, size, pattern, stops in TEXTURES:
        palette = palette_of(stops)
        grid = shade_grid(pattern, size, size, size)
        path = os.path.join(data, name)
        if name.endswith(".gif"):
            write_gif(path, size, size, [s for row in grid for s in row], palette)
        else:
            write_jpeg(path, size, size, [[palette[s] for s in row] for row in grid])
        print(path)
        if name == "35i740.gif":
            cut = shade_grid(pattern, 96, 65, size)
            placeholder = os.path.join(resources, "texture_placeholder.bmp")
            write_bmp(placeholder, 96, 65, [[palette[s] for s in row] for row in cut])
            print(placeholder)


if __name__ == "__main__":
    main()
