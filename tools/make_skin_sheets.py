#!/usr/bin/env python3
"""Draws the frame's two skin sheets and writes them as baseline JPEG files.

    tools/make_skin_sheets.py [OUTPUT_FOLDER]      (default: resources/skins)

frame_textures.jpg, 60 x 600: fifteen tiles of 60 x 40, tile n at y = 40 n. The frame stretches
one tile over its whole surface and blends it at TextureAlpha, so each tile is a calm picture
that still reads when it is stretched seven times: no fine detail that would turn to blocks.

frame_bars.jpg, 121 x 369: nine caption bars of 41 rows, bar n at y = 41 n. In every bar x 0..9
is the left cap, x 10..109 the middle and x 110..119 the right cap; column 120 is unused. The
middle is stretched sideways and the whole bar squeezed to the caption's height, so the middle
is the same in every column and the glass look lives in the rows. Bar 2's middle doubles as the
disabled overlay that covers a whole frame: a neutral, nearly flat pale grey.

Only the standard library: the encoder below writes 4:4:4 baseline JPEG with the standard
Huffman tables, so the caps keep their colour at the seams.
"""

import math
import os
import struct
import sys

QUALITY = 94

# ---- the encoder ---------------------------------------------------------------------------------

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27,
    20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58,
    59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

LUMA_Q = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69,
    56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81,
    104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]

CHROMA_Q = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99,
    99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

# The standard tables: code counts by length 1..16, then the symbols.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52,
    0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6,
    0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3,
    0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8,
    0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA])
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
    0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33,
    0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18,
    0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4,
    0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
    0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7,
    0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA])


def scaled_table(base, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in base]


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
C0 = [1 / math.sqrt(2)] + [1.0] * 7


def fdct(block):
    rows = []
    for y in range(8):
        r = block[y * 8:(y + 1) * 8]
        rows.append([C0[u] / 2 * sum(r[x] * COS[u][x] for x in range(8)) for u in range(8)])
    out = [0.0] * 64
    for u in range(8):
        col = [rows[y][u] for y in range(8)]
        for v in range(8):
            out[v * 8 + u] = C0[v] / 2 * sum(col[y] * COS[v][y] for y in range(8))
    return out


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            byte = (self.acc >> (self.n - 8)) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.n -= 8
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


def magnitude(v):
    size = abs(v).bit_length()
    bits = v if v >= 0 else v + (1 << size) - 1
    return size, bits


def encode_block(bits, block, quant, dc_codes, ac_codes, previous_dc):
    coefficients = fdct([p - 128 for p in block])
    q = [int(round(coefficients[ZIGZAG[i]] / quant[i])) for i in range(64)]
    size, value = magnitude(q[0] - previous_dc)
    bits.put(*dc_codes[size])
    if size:
        bits.put(value, size)
    run = 0
    for i in range(1, 64):
        if q[i] == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*ac_codes[0xF0])
            run -= 16
        size, value = magnitude(q[i])
        bits.put(*ac_codes[(run << 4) | size])
        bits.put(value, size)
        run = 0
    if run:
        bits.put(*ac_codes[0x00])
    return q[0]


def dht(table_class, table_id, table):
    counts, symbols = table
    body = bytes([(table_class << 4) | table_id]) + bytes(counts) + bytes(symbols)
    return b"\xff\xc4" + struct.pack(">H", len(body) + 2) + body


def write_jpeg(path, width, height, pixels, quality=QUALITY):
    """`pixels` is a list of rows of (r, g, b) tuples."""
    lq, cq = scaled_table(LUMA_Q, quality), scaled_table(CHROMA_Q, quality)
    planes = [[], [], []]
    for row in pixels:
        ys, cbs, crs = [], [], []
        for r, g, b in row:
            ys.append(0.299 * r + 0.587 * g + 0.114 * b)
            cbs.append(128 - 0.168736 * r - 0.331264 * g + 0.5 * b)
            crs.append(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)
        planes[0].append(ys)
        planes[1].append(cbs)
        planes[2].append(crs)
    tables = [(lq, huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)),
              (cq, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA)),
              (cq, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = []
                for y in range(by, by + 8):
                    row = planes[c][min(y, height - 1)]
                    block.extend(row[min(x, width - 1)] for x in range(bx, bx + 8))
                quant, dc_codes, ac_codes = tables[c]
                previous[c] = encode_block(bits, block, quant, dc_codes, ac_codes, previous[c])
    bits.flush()

    out = bytearray(b"\xff\xd8")
    out += b"\xff\xe0" + struct.pack(">H5sBBBHHBB", 16, b"JFIF\0", 1, 1, 0, 1, 1, 0, 0)
    for table_id, quant in ((0, lq), (1, cq)):
        out += b"\xff\xdb" + struct.pack(">HB", 67, table_id) + bytes(quant)
    out += b"\xff\xc0" + struct.pack(">HBHHB", 17, 8, height, width, 3)
    out += bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1])
    out += dht(0, 0, DC_LUMA) + dht(1, 0, AC_LUMA) + dht(0, 1, DC_CHROMA) + dht(1, 1, AC_CHROMA)
    out += b"\xff\xda" + struct.pack(">HB", 12, 3) + bytes([1, 0x00, 2, 0x11, 3, 0x11])
    out += bytes([0, 63, 0])
    out += bits.out + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(out)


def bmp_bytes(width, height, rows, pixels_per_metre=2835):
    """A 24-bit bottom-up BMP file; `rows` top first, of (r, g, b) tuples of whole numbers."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels),
                       pixels_per_metre, pixels_per_metre, 0, 0)
    return header + info + bytes(pixels)


def write_bmp(path, width, height, rows, pixels_per_metre=2835):
    with open(path, "wb") as f:
        f.write(bmp_bytes(width, height, rows, pixels_per_metre))


# ---- drawing helpers -----------------------------------------------------------------------------

def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ramp(stops, t):
    """A colour along (position, colour) stops."""
    t = max(0.0, min(1.0, t))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
    return stops[-1][1]


def smooth(t):
    return t * t * (3 - 2 * t)


def lattice(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = smooth(x - ix), smooth(y - iy)
    a, b = lattice(ix, iy, seed), lattice(ix + 1, iy, seed)
    c, d = lattice(ix, iy + 1, seed), lattice(ix + 1, iy + 1, seed)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fbm(x, y, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amplitude * value_noise(x, y, seed + o * 17)
        norm += amplitude
        amplitude *= 0.5
        x, y = x * 2.03, y * 2.03
    return total / norm


# ---- the texture tiles: f(u, v) with u, v in 0..1 gives a colour ---------------------------------

def brushed_steel(u, v):
    streak = fbm(u * 2, v * 26, 3, 3)
    sheen = 0.5 + 0.5 * math.cos((u - 0.35) * math.pi * 1.4)
    g = 150 + 60 * sheen + 40 * (streak - 0.5)
    return (g - 4, g, g + 6)


def pearl_sheen(u, v):
    t = (u * 0.6 + v * 0.4)
    glow = math.exp(-((t - 0.42) ** 2) / 0.02)
    return mix(ramp([(0, (214, 218, 228)), (1, (236, 232, 240))], t), (255, 255, 255), glow * 0.8)


def ocean_waves(u, v):
    w = math.sin((v * 3.2 + 0.25 * math.sin(u * 6.28 * 1.2)) * math.pi * 2)
    depth = ramp([(0, (40, 110, 170)), (1, (10, 40, 90))], v)
    return mix(depth, (120, 200, 235), 0.5 + 0.5 * w * 0.8)


def desert_dunes(u, v):
    ridge = math.sin((v * 2.5 + 0.35 * math.sin(u * 5.0) + 0.15 * fbm(u * 3, v * 3, 5)) * math.pi * 2)
    base = ramp([(0, (246, 214, 160)), (1, (204, 150, 92))], v)
    return mix(base, (255, 238, 200) if ridge > 0 else (170, 112, 62), abs(ridge) * 0.45)


def radial_glow(u, v):
    d = math.hypot((u - 0.5) * 1.2, (v - 0.5) * 1.6)
    return ramp([(0, (255, 250, 226)), (0.35, (250, 206, 120)), (0.8, (150, 70, 40)),
                 (1, (80, 30, 30))], d / 0.95)


def marble(u, v):
    n = fbm(u * 2, v * 2, 11, 3)
    vein = abs(math.sin((u * 1.2 + v * 0.8 + 1.6 * n) * math.pi * 1.2))
    return ramp([(0, (150, 146, 150)), (0.4, (214, 210, 210)), (1, (244, 242, 240))], vein)


def soft_clouds(u, v):
    n = fbm(u * 3.0, v * 2.2, 21, 5)
    sky = ramp([(0, (70, 130, 210)), (1, (160, 200, 240))], v)
    return mix(sky, (255, 255, 255), smooth(max(0.0, min(1.0, (n - 0.42) * 2.6))))


def wood_grain(u, v):
    n = fbm(u * 1.5, v * 6, 31, 3)
    rings = 0.5 + 0.5 * math.sin((v * 5 + n * 3.0 + 0.4 * u) * math.pi * 2)
    return ramp([(0, (92, 52, 26)), (0.5, (150, 94, 50)), (1, (196, 140, 84))], rings ** 1.4)


def slate_stripes(u, v):
    s = 0.5 + 0.5 * math.sin((u * 2.0 + v * 3.0) * math.pi * 2)
    base = ramp([(0, (46, 52, 62)), (1, (28, 30, 38))], v)
    return mix(base, (84, 92, 108), s * 0.6)


def spring_leaf(u, v):
    vein = math.exp(-((v - 0.5 - 0.1 * math.sin(u * 3)) ** 2) / 0.004)
    side = math.exp(-((math.fmod(u * 3 + abs(v - 0.5) * 2.5, 1.0) - 0.5) ** 2) / 0.01) * 0.5
    base = ramp([(0, (150, 206, 90)), (0.5, (96, 170, 60)), (1, (40, 110, 40))],
                math.hypot(u - 0.3, v - 0.4))
    return mix(base, (214, 240, 170), max(vein, side * (1 - abs(v - 0.5) * 1.6)))


def aurora(u, v):
    curtain = math.exp(-((v - 0.45 - 0.18 * math.sin(u * 7 + 1)) ** 2) / 0.02)
    sky = ramp([(0, (12, 16, 48)), (1, (40, 20, 70))], v)
    glow = ramp([(0, (60, 230, 170)), (1, (180, 90, 230))], u)
    return mix(sky, glow, curtain * (0.6 + 0.4 * fbm(u * 6, v * 2, 41, 2)))


def parchment(u, v):
    n = fbm(u * 4, v * 4, 51, 4)
    edge = max(abs(u - 0.5), abs(v - 0.5)) * 2
    base = mix((246, 236, 208), (214, 190, 140), n * 0.6)
    return mix(base, (170, 130, 80), max(0.0, edge - 0.7) * 1.6)


def caustics(u, v):
    a = math.sin((u * 4 + fbm(u * 2, v * 2, 61)) * math.pi * 2)
    b = math.sin((v * 3 + fbm(u * 2, v * 2, 67)) * math.pi * 2)
    light = max(0.0, 1 - abs(a + b) * 0.9) ** 2
    return mix(ramp([(0, (20, 150, 180)), (1, (10, 80, 130))], v), (200, 250, 255), light * 0.8)


def sunset(u, v):
    sky = ramp([(0, (70, 40, 120)), (0.45, (226, 96, 90)), (0.75, (250, 170, 80)),
                (1, (255, 220, 140))], v)
    sun = math.exp(-(((u - 0.7) * 1.5) ** 2 + ((v - 0.82) * 2.5) ** 2) / 0.02)
    return mix(sky, (255, 246, 210), sun)


def graphite(u, v):
    d = math.hypot(u - 0.5, (v - 0.5) * 0.8)
    n = fbm(u * 5, v * 5, 71, 3)
    g = 70 - 50 * d + 14 * (n - 0.5)
    return (g, g + 2, g + 6)


TEXTURES = [brushed_steel, pearl_sheen, ocean_waves, desert_dunes, radial_glow, marble,
            soft_clouds, wood_grain, slate_stripes, spring_leaf, aurora, parchment, caustics,
            sunset, graphite]


def texture_sheet():
    rows = []
    for n, paint in enumerate(TEXTURES):
        for y in range(40):
            rows.append([tuple(clamp(c) for c in paint((x + 0.5) / 60, (y + 0.5) / 40))
                         for x in range(60)])
    return 60, 600, rows


# ---- the caption bars ----------------------------------------------------------------------------

# Each bar: its tint at the top, at the middle line, just below it and at the foot.
BARS = [
    ((250, 250, 252), (218, 222, 230), (190, 196, 208), (226, 230, 238)),  # 0 silver glass
    ((196, 222, 255), (96, 150, 230), (40, 96, 196), (90, 150, 230)),      # 1 blue glass
    ((236, 236, 236), (226, 226, 226), (220, 220, 220), (224, 224, 224)),  # 2 pale grey, flat
    ((210, 244, 196), (110, 196, 90), (56, 150, 44), (110, 200, 96)),      # 3 green glass
    ((120, 124, 132), (60, 64, 72), (24, 26, 32), (58, 62, 72)),           # 4 black glass
    ((236, 244, 255), (190, 212, 240), (160, 188, 228), (198, 218, 244)),  # 5 frost blue
    ((255, 226, 176), (250, 170, 70), (226, 120, 20), (250, 168, 70)),     # 6 amber glass
    ((226, 206, 250), (160, 120, 220), (110, 70, 180), (160, 124, 222)),   # 7 violet glass
    ((250, 196, 196), (214, 80, 80), (160, 30, 36), (210, 80, 84)),        # 8 ruby glass
]


def bar_colour(tints, t, gloss):
    top, mid, low, foot = tints
    if t < 0.5:
        c = mix(top, mid, t / 0.5)
        # The glass's gloss: a bright band near the top.
        return mix(c, (255, 255, 255), gloss * math.exp(-((t - 0.12) ** 2) / 0.006))
    return mix(low, foot, ((t - 0.5) / 0.5) ** 1.5)


def bar_sheet():
    width, height = 121, 369
    rows = [[(255, 255, 255)] * width for _ in range(height)]
    for n, tints in enumerate(BARS):
        flat = n == 2
        edge = mix(tints[2], (0, 0, 0), 0.25 if not flat else 0.0)
        for y in range(41):
            t = (y + 0.5) / 41
            body = bar_colour(tints, t, 0.0 if flat else 0.35)
            if not flat and (y == 0 or y == 40):
                body = mix(body, edge, 0.7)
            for x in range(120):
                c = body
                if not flat:
                    # The caps: the ends of the bar turn with a rim and a soft shade.
                    if x < 10:
                        d = x / 9.0
                    elif x >= 110:
                        d = (119 - x) / 9.0
                    else:
                        d = 1.0
                    if d < 1.0:
                        c = mix(edge, body, 0.35 + 0.65 * smooth(d) if d > 0 else 0.3)
                        if 0 < d < 0.3:
                            c = mix(c, (255, 255, 255), 0.18)
                rows[41 * n + y][x] = tuple(clamp(v) for v in c)
            rows[41 * n + y][120] = rows[41 * n + y][119]
    return width, height, rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "skins")
    os.makedirs(folder, exist_ok=True)
    for name, sheet in (("frame_textures.jpg", texture_sheet), ("frame_bars.jpg", bar_sheet)):
        width, height, rows = sheet()
        write_jpeg(os.path.join(folder, name), width, height, rows)
        print(os.path.join(folder, name))


if __name__ == "__main__":
    main()
