#!/usr/bin/env python3
"""Makes the slider's eight skin pictures: 20 x 67 pixels, 24-bit BMP files.

    tools/make_slider_skins.py [OUTPUT_FOLDER]     (default: resources/skins)

writes slider-0.bmp .. slider-7.bmp, embedded as the program's bitmap resources 401..408.
The slider reads columns 0..16 only, in these slices (rows from the top, inclusive):

    up box      0..16   17 x 17, copied over the up box
    track      18..20   17 x 3, stretched over the whole track (so its three rows are alike)
    top cap    21..30   the thumb's top; its body row 28 is repeated down the whole thumb
    grip       31..40   the middle of the thumb
    bottom cap 40..49   the thumb's bottom (row 40 is shared with the grip)
    down box   51..66   17 x 16, stretched over a 17 x 17 box whose last row lies below the
                        control, so the box's bottom edge is drawn on its last two rows

The thumb is laid together from these at any length of 20 pixels or more: body rows, then
the top cap at its top, the grip at its middle and the bottom cap at its bottom; so the caps
round off in their outer five rows, and the grip's marks sit in its middle rows.

The schemes:
    0  pale blue boxes with chevron arrows, a pale thumb with a grip of three lines
    1  grey boxes with dark triangles, a dark track, a glossy blue capsule thumb
    2  as 1 on a light track
    3  light grey throughout
    4  white boxes and thumb on a navy track, dotted arrows
    5  light grey boxes and thumb on a dark grey track
    6  slate grey with a gem-shaped thumb and gem arrows
    7  beige with brown outlined arrows and thumb
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_sheets import write_bmp  # noqa: E402

WIDTH, HEIGHT = 20, 67
COLS = 17  # the columns the slider reads

UP_BOX = (0, 17)
TRACK = (18, 3)
TOP_CAP = (21, 10)
GRIP = (31, 10)
BOTTOM_CAP = (40, 10)
DOWN_BOX = (51, 16)


def mix(a, b, t):
    """a to b by t in 0..1, per channel."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, k):
    return tuple(min(255, max(0, v + k)) for v in c)


class Skin:
    def __init__(self, background):
        self.px = [[background] * WIDTH for _ in range(HEIGHT)]

    def set(self, x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        """Filled, both corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def copy_row(self, src, dst):
        self.px[dst] = list(self.px[src])

    def save(self, path):
        write_bmp(path, WIDTH, HEIGHT, self.px, pixels_per_metre=3780)


# ---- pieces --------------------------------------------------------------------------------

def box(skin, top, height, face_top, face_bottom, border, light, shade, rounded=True):
    """An arrow box over columns 0..16: a vertical gradient face, a one-pixel border with
    rounded corners, a light inner edge along the top and left and a shade along the bottom and
    right."""
    for y in range(height):
        t = y / max(1, height - 1)
        for x in range(COLS):
            skin.set(x, top + y, mix(face_top, face_bottom, t))
    bottom = top + height - 1
    for x in range(COLS):
        skin.set(x, top, border)
        skin.set(x, bottom, border)
    for y in range(top, bottom + 1):
        skin.set(0, y, border)
        skin.set(COLS - 1, y, border)
    for x in range(1, COLS - 1):
        skin.set(x, top + 1, light)
        skin.set(x, bottom - 1, shade)
    for y in range(top + 1, bottom):
        skin.set(1, y, light)
        skin.set(COLS - 2, y, shade)
    if rounded:
        corner = mix(border, face_top, 0.55)
        for (x, y) in ((0, top), (COLS - 1, top), (0, bottom), (COLS - 1, bottom)):
            skin.set(x, y, corner)


def triangle(skin, cx, tip_y, rows, direction, c, hollow=False, edge=None):
    """A filled (or outlined) triangle with its one-pixel tip at (cx, tip_y), growing by one
    pixel on each side per row in `direction` (+1 down, -1 up)."""
    for i in range(rows):
        y = tip_y + direction * i
        for x in range(cx - i, cx + i + 1):
            on_edge = x in (cx - i, cx + i) or i == rows - 1
            if hollow and not on_edge:
                continue
            skin.set(x, y, edge if (edge and on_edge) else c)


def chevron(skin, cx, tip_y, direction, c, shadow):
    """Two strokes meeting at the tip, two pixels thick."""
    for i in range(5):
        y = tip_y + direction * i
        for dy in (0, 1):
            skin.set(cx - i, y + direction * dy, c)
            skin.set(cx + i, y + direction * dy, c)
    for i in range(5):
        skin.set(cx - i, tip_y + direction * (i + 2), shadow)
        skin.set(cx + i, tip_y + direction * (i + 2), shadow)


def dotted_triangle(skin, cx, tip_y, rows, direction, c):
    for i in range(rows):
        y = tip_y + direction * i
        for x in range(cx - i, cx + i + 1):
            if (x + i) % 2 == 0:
                skin.set(x, y, c)


def gem_arrow(skin, cx, tip_y, direction, light, dark, edge):
    """A faceted triangle: the left half light, the right half dark, outlined."""
    rows = 6
    for i in range(rows):
        y = tip_y + direction * i
        for x in range(cx - i, cx + i + 1):
            if x in (cx - i, cx + i) or i == rows - 1:
                c = edge
            elif x < cx:
                c = light
            elif x > cx:
                c = dark
            else:
                c = mix(light, dark, 0.5)
            skin.set(x, y, c)


def track(skin, profile):
    """Three alike rows, stretched over the whole track."""
    top, height = TRACK
    for y in range(top, top + height):
        for x in range(COLS):
            skin.set(x, y, profile(x))


def thumb(skin, body, border, track_colour, radius=4, grip=None, outline_dark=None):
    """The thumb's three slices from a body profile (colour by column): rounded caps whose
    corners show the track's colour, body rows, and an optional grip painter."""
    cap_top, _ = TOP_CAP
    cap_bottom = BOTTOM_CAP[0] + BOTTOM_CAP[1] - 1  # row 49
    # Body rows everywhere first: top cap, grip and bottom cap.
    for y in range(cap_top, cap_bottom + 1):
        for x in range(COLS):
            skin.set(x, y, body(x))
    # Sides of the thumb's outline.
    for y in range(cap_top, cap_bottom + 1):
        skin.set(0, y, border)
        skin.set(COLS - 1, y, outline_dark or border)
    # Rounded ends over the outer rows of each cap: outside the curve the track shows, and the
    # outline runs from this row's edge to where the row before it began, without gaps.
    def inset_of(i):
        dy = radius - i
        return radius - int(round((radius * radius - dy * dy) ** 0.5))

    for end, (edge_row, step) in (("top", (cap_top, 1)), ("bottom", (cap_bottom, -1))):
        rim = border if end == "top" else (outline_dark or border)
        for i in range(radius + 1):
            y = edge_row + step * i
            inset = inset_of(i)
            reach = inset if i == 0 else max(inset, inset_of(i - 1) - 1)
            for x in range(COLS):
                left, right = x < COLS / 2, COLS - 1 - x
                d = x if left else right  # distance from the nearer side
                if d < inset:
                    skin.set(x, y, track_colour(x))
                elif i == 0 or d <= reach:
                    skin.set(x, y, border if left and end == "top" else rim)
    if grip:
        grip(GRIP[0])


def grip_lines(skin, top, dark, light, x0=5, x1=11):
    """Three short lines with a light line under each, in the grip's middle rows."""
    for row in (2, 4, 6):
        for x in range(x0, x1 + 1):
            skin.set(x, top + row, dark)
            skin.set(x, top + row + 1, light)


def finish_down_box(skin):
    """The down box's last row lies below the control: its bottom edge is drawn twice."""
    top, height = DOWN_BOX
    skin.copy_row(top + height - 2, top + height - 1)


def fill_unread(skin, c):
    """Columns 17..19 and the spacer rows are never read; keep them plain."""
    for y in range(HEIGHT):
        for x in range(COLS, WIDTH):
            skin.set(x, y, c)
    for y in (17, 50):
        for x in range(WIDTH):
            skin.set(x, y, c)


def up_and_down(skin, face_top, face_bottom, border, light, shade, arrow):
    box(skin, UP_BOX[0], UP_BOX[1], face_top, face_bottom, border, light, shade)
    box(skin, DOWN_BOX[0], DOWN_BOX[1] - 1, face_top, face_bottom, border, light, shade)
    finish_down_box(skin)
    arrow(UP_BOX[0] + 5, -1 + 2)   # up: tip row offset inside the box
    arrow(DOWN_BOX[0] + 10, 1)


# ---- the eight skins -----------------------------------------------------------------------

def skin0():
    """Pale blue, chevron arrows, a grip of three lines."""
    s = Skin((236, 242, 252))
    face_top, face_bottom = (232, 241, 254), (190, 212, 243)
    border, light, shade = (112, 146, 196), (250, 252, 255), (166, 190, 226)
    arrow_c, arrow_s = (38, 72, 136), (150, 178, 220)
    box(s, 0, 17, face_top, face_bottom, border, light, shade)
    chevron(s, 8, 5, 1, arrow_c, arrow_s)
    box(s, 51, 15, face_top, face_bottom, border, light, shade)
    chevron(s, 8, 51 + 9, -1, arrow_c, arrow_s)
    finish_down_box(s)
    edge, groove = (206, 218, 238), (236, 242, 252)
    track(s, lambda x: edge if x in (0, 16) else mix(groove, (222, 232, 248), abs(x - 8) / 8))
    body = lambda x: mix((226, 237, 253), (184, 207, 241), x / 16)
    thumb(s, body, border, lambda x: s.get(x, 19), radius=3,
          grip=lambda top: grip_lines(s, top, (92, 124, 180), (246, 250, 255)))
    fill_unread(s, (236, 242, 252))
    return s


def glossy_capsule(s, track_colour):
    """A blue capsule lit from the left: a dark rim, a bright stripe, a deep right side."""
    rim = (18, 52, 132)

    def body(x):
        if x <= 1:
            return mix((70, 120, 210), (40, 90, 190), x)
        if x <= 5:
            return mix((150, 200, 255), (215, 236, 255), (x - 2) / 3)
        return mix((120, 175, 250), (30, 80, 185), (x - 6) / 10)

    thumb(s, body, rim, track_colour, radius=6, outline_dark=(10, 34, 96),
          grip=lambda top: grip_lines(s, top, (24, 70, 170), (170, 210, 255), 6, 11))


def skin_grey_boxes(s):
    face_top, face_bottom = (222, 222, 224), (178, 178, 182)
    border, light, shade = (96, 96, 100), (245, 245, 247), (150, 150, 154)
    arrow_c = (36, 36, 40)
    box(s, 0, 17, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 5, 5, 1, arrow_c)
    box(s, 51, 15, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 51 + 10, 5, -1, arrow_c)
    finish_down_box(s)


def skin1():
    """Grey boxes with dark triangles, a dark track, a glossy blue capsule thumb."""
    s = Skin((48, 48, 52))
    skin_grey_boxes(s)
    track(s, lambda x: (30, 30, 34) if x in (0, 16) else mix((44, 44, 48), (62, 62, 68),
                                                               1 - abs(x - 8) / 8))
    glossy_capsule(s, lambda x: s.get(x, 19))
    fill_unread(s, (48, 48, 52))
    return s


def skin2():
    """As 1 on a light track."""
    s = Skin((226, 226, 230))
    skin_grey_boxes(s)
    track(s, lambda x: (176, 176, 182) if x in (0, 16) else mix((232, 232, 236), (214, 214, 220),
                                                                  abs(x - 8) / 8))
    glossy_capsule(s, lambda x: s.get(x, 19))
    fill_unread(s, (226, 226, 230))
    return s


def skin3():
    """Light grey throughout."""
    s = Skin((238, 238, 238))
    face_top, face_bottom = (246, 246, 246), (218, 218, 218)
    border, light, shade = (150, 150, 150), (255, 255, 255), (200, 200, 200)
    arrow_c = (86, 86, 86)
    box(s, 0, 17, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 6, 4, 1, arrow_c)
    box(s, 51, 15, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 51 + 9, 4, -1, arrow_c)
    finish_down_box(s)
    track(s, lambda x: (214, 214, 214) if x in (0, 16) else (238, 238, 238))
    body = lambda x: (252, 252, 252) if x == 1 else mix((236, 236, 236), (214, 214, 214), x / 16)
    thumb(s, body, border, lambda x: s.get(x, 19), radius=2,
          grip=lambda top: grip_lines(s, top, (150, 150, 150), (255, 255, 255)))
    fill_unread(s, (238, 238, 238))
    return s


def skin4():
    """White boxes and thumb on a navy track, dotted arrows."""
    s = Skin((20, 30, 84))
    white, border, shade = (255, 255, 255), (14, 22, 70), (214, 220, 236)
    navy = (24, 38, 110)
    box(s, 0, 17, white, (236, 240, 250), border, white, shade)
    dotted_triangle(s, 8, 4, 7, 1, navy)
    box(s, 51, 15, white, (236, 240, 250), border, white, shade)
    dotted_triangle(s, 8, 51 + 10, 7, -1, navy)
    finish_down_box(s)
    track(s, lambda x: (10, 16, 52) if x in (0, 16) else mix((22, 34, 96), (30, 46, 124),
                                                               1 - abs(x - 8) / 8))
    body = lambda x: mix((255, 255, 255), (222, 228, 244), max(0, x - 4) / 12)
    thumb(s, body, border, lambda x: s.get(x, 19), radius=3,
          grip=lambda top: [s.set(x, top + r, navy) for r in (2, 4, 6) for x in range(5, 12, 2)])
    fill_unread(s, (20, 30, 84))
    return s


def skin5():
    """Light grey boxes and thumb on a dark grey track."""
    s = Skin((70, 70, 70))
    face_top, face_bottom = (232, 232, 232), (196, 196, 196)
    border, light, shade = (40, 40, 40), (250, 250, 250), (170, 170, 170)
    arrow_c = (60, 60, 60)
    box(s, 0, 17, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 5, 5, 1, arrow_c)
    box(s, 51, 15, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 51 + 10, 5, -1, arrow_c)
    finish_down_box(s)
    track(s, lambda x: (50, 50, 50) if x in (0, 16) else mix((66, 66, 66), (84, 84, 84),
                                                               1 - abs(x - 8) / 8))
    body = lambda x: (248, 248, 248) if x == 1 else mix((228, 228, 228), (190, 190, 190), x / 16)
    thumb(s, body, border, lambda x: s.get(x, 19), radius=3,
          grip=lambda top: grip_lines(s, top, (120, 120, 120), (250, 250, 250)))
    fill_unread(s, (70, 70, 70))
    return s


def skin6():
    """Slate grey with a gem-shaped thumb and gem arrows."""
    s = Skin((92, 106, 120))
    slate_top, slate_bottom = (150, 166, 182), (104, 120, 136)
    border, light, shade = (52, 62, 74), (186, 200, 214), (86, 100, 114)
    box(s, 0, 17, slate_top, slate_bottom, border, light, shade)
    gem_arrow(s, 8, 4, 1, (232, 240, 248), (150, 170, 192), (36, 44, 56))
    box(s, 51, 15, slate_top, slate_bottom, border, light, shade)
    gem_arrow(s, 8, 51 + 10, -1, (232, 240, 248), (150, 170, 192), (36, 44, 56))
    finish_down_box(s)
    track(s, lambda x: (62, 74, 86) if x in (0, 16) else mix((84, 98, 112), (100, 114, 128),
                                                               1 - abs(x - 8) / 8))
    track_colour = lambda x: s.get(x, 19)
    # The gem: facets meeting in a ridge down the middle, pointed ends over the caps.
    def body(x):
        if x == 8:
            return (236, 242, 250)
        return mix((200, 214, 230), (150, 168, 188), (8 - x) / 8) if x < 8 else \
            mix((120, 138, 158), (84, 100, 118), (x - 9) / 7)

    thumb(s, body, border, track_colour, radius=0)
    # Pointed ends: the caps narrow to the ridge over their outer rows.
    for end, (edge_row, step) in (("top", (TOP_CAP[0], 1)), ("bottom", (49, -1))):
        for i in range(6):
            y = edge_row + step * i
            half = 3 + i
            for x in range(COLS):
                d = abs(x - 8)
                if d > half:
                    s.set(x, y, track_colour(x))
                elif d == half:
                    s.set(x, y, border)
    # A facet line across the gem's middle, in the grip.
    for x in range(1, COLS - 1):
        s.set(x, GRIP[0] + 4, mix(s.get(x, GRIP[0] + 4), (236, 242, 250), 0.5))
        s.set(x, GRIP[0] + 5, mix(s.get(x, GRIP[0] + 5), (52, 62, 74), 0.35))
    fill_unread(s, (92, 106, 120))
    return s


def skin7():
    """Beige with brown outlined arrows and thumb."""
    s = Skin((240, 230, 208))
    face_top, face_bottom = (246, 238, 218), (226, 212, 182)
    border, light, shade = (128, 88, 48), (252, 248, 236), (204, 186, 150)
    brown, fill = (112, 72, 32), (232, 204, 150)
    box(s, 0, 17, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 4, 7, 1, fill, hollow=False, edge=brown)
    box(s, 51, 15, face_top, face_bottom, border, light, shade)
    triangle(s, 8, 51 + 10, 7, -1, fill, hollow=False, edge=brown)
    finish_down_box(s)
    track(s, lambda x: (206, 190, 160) if x in (0, 16) else mix((244, 236, 218), (232, 220, 194),
                                                                  abs(x - 8) / 8))
    body = lambda x: (250, 242, 224) if x in (1, 2) else mix((238, 222, 188), (214, 190, 146),
                                                             x / 16)
    thumb(s, body, brown, lambda x: s.get(x, 19), radius=4,
          grip=lambda top: grip_lines(s, top, (150, 108, 60), (252, 246, 232), 6, 10))
    fill_unread(s, (240, 230, 208))
    return s


SKINS = [skin0, skin1, skin2, skin3, skin4, skin5, skin6, skin7]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "skins")
    os.makedirs(out, exist_ok=True)
    for n, make in enumerate(SKINS):
        make().save(os.path.join(out, "slider-%d.bmp" % n))


if __name__ == "__main__":
    main()
