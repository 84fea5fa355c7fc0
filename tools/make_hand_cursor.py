#!/usr/bin/env python3
"""Makes the program's hand pointer: a 32 x 32 cursor file, the picture drawn below.

    tools/make_hand_cursor.py [OUTPUT_FILE]      (default: resources/cursors/hand.cur)

'#' is the black outline, 'o' the white hand, '.' shows the screen. The hot spot is the tip
of the pointing finger. The file holds one 32-bit entry with its AND mask, so it draws the
same by alpha and by mask; it is embedded as the program resource CURSOR 101.
"""

import os
import struct
import sys

HOT_SPOT = (6, 1)

PICTURE = """
.....##.........................
....#oo#........................
....#oo#........................
....#oo#........................
....#oo#........................
....#oo###......................
....#oo#oo###...................
....#oo#oo#oo##.................
....#oo#oo#oo#o#................
.##.#oo#oo#oo#oo#...............
#oo##ooooooooooo#...............
#ooo#ooooooooooo#...............
.#oo#ooooooooooo#...............
..#oooooooooooooo#..............
..#ooooooooooooo#...............
...#oooooooooooo#...............
...#ooooooooooo#................
....#oooooooooo#................
....#oooooooooo#................
.....#oooooooo#.................
.....#oooooooo#.................
.....##########.................
"""


def rows(picture):
    lines = [line for line in picture.strip("\n").split("\n")]
    lines += ["." * 32] * (32 - len(lines))
    return [line.ljust(32, ".")[:32] for line in lines]


def cursor_bytes(hot_spot, picture_text):
    """A cursor file of one 32 x 32 entry drawn by `picture_text` ('#' black, 'o' white, '.' the
    screen), with its hot spot at (x, y). make_picker_cursors.py draws its pointers with it."""
    picture = rows(picture_text)
    size = 32
    # XOR picture: 32-bit BGRA, bottom-up; AND mask: 1 bit per pixel, rows padded to 4 bytes.
    xor = bytearray()
    mask = bytearray()
    for line in reversed(picture):
        bits = 0
        for x, c in enumerate(line):
            if c == "#":
                xor += bytes((0, 0, 0, 255))
            elif c == "o":
                xor += bytes((255, 255, 255, 255))
            else:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    data = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hot_spot[0], hot_spot[1], len(data),
                        6 + 16)
    return directory + entry + data


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "resources", "cursors", "hand.cur")
    with open(out, "wb") as f:
        f.write(cursor_bytes(HOT_SPOT, PICTURE))


if __name__ == "__main__":
    main()
