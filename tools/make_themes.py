#!/usr/bin/env python3
"""Writes the theme files shipped with the program, data/Themes/<set>.zxt, and hands every
theme line to the button strings' fuzzer as a seed (fuzz/seeds/button_strings/theme_<set>_<n>).

Each theme is one line of 32 values joined by "##", in the alphabetical order of the button
members they set, with CR LF line ends. A theme here is described by its background style, its
two normal colours, the two extra colours some styles blend in, the border and the caption; the
hover and pressed states are drawn in the same style from the normal colours lightened and
darkened, so every theme of a set behaves alike under the pointer.

Run from the repository root: python3 tools/make_themes.py
"""
import os

MASK = 0xFF00FF  # magenta: never one of a theme's own colours, so no pixel turns transparent


def ole(rgb):
    """#RRGGBB as the platform's colour number (red in the low byte)."""
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    return r + (g << 8) + (b << 16)


def shift(rgb, amount):
    """Every channel moved by amount (positive lightens), kept within a byte."""
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    clamp = lambda v: max(0, min(255, v))
    return (clamp(r + amount) << 16) | (clamp(g + amount) << 8) | clamp(b + amount)


def theme(style, c1, c2, caption, *, e1=None, e2=None, border=None, border2=None,
          border_style=1, border_size=1, split=50, blend=1, shadow=None, round_size=8,
          round_auto=False, over=(24, 24), down=(-32, -24), down_style=None, over_style=None,
          arrow=None):
    e1 = c1 if e1 is None else e1
    e2 = c2 if e2 is None else e2
    border = shift(c2, -60) if border is None else border
    border2 = shift(c1, 40) if border2 is None else border2
    shadow = shift(c2, -90) if shadow is None else shadow
    values = {
        "ArrowColor": ole(caption if arrow is None else arrow),
        "BorderColor1": ole(border),
        "BorderColor2": ole(border2),
        "BorderSize": border_size,
        "BorderStyle": border_style,
        "ButtonColorBlendSize": blend,
        "ButtonColorDown1": ole(shift(c1, down[0])),
        "ButtonColorDown2": ole(shift(c2, down[1])),
        "ButtonColorExtra1": ole(e1),
        "ButtonColorExtra2": ole(e2),
        "ButtonColorNormal1": ole(c1),
        "ButtonColorNormal2": ole(c2),
        "ButtonColorOver1": ole(shift(c1, over[0])),
        "ButtonColorOver2": ole(shift(c2, over[1])),
        "ButtonColorSplitSize": split,
        "ButtonStyleDown": style if down_style is None else down_style,
        "ButtonStyleNormal": style,
        "ButtonStyleOver": style if over_style is None else over_style,
        "CaptionColor": ole(caption),
        "CaptionShadowColor": ole(shadow),
        "CustomPic": "False",
        "MaskColor": ole(MASK),
        "RoundHeight": round_size,
        "RoundSizeAuto": "True" if round_auto else "False",
        "RoundWidth": round_size,
        "ShadowColor": ole(0x404040),
        "ShadowSize": 4,
        "ShadowStyle": 0,
        "Tint": "False",
        "TintBright": 0,
        "TintHue": 0,
        "TintSaturation": 0,
    }
    assert list(values) == sorted(values), "the fields go in the members' alphabetical order"
    return "##".join(str(v) for v in values.values())


WHITE, BLACKISH = 0xFFFFFF, 0x1A1A1A

SETS = {
    "Standard": [
        # Ocean: a clear blue, lighter at the top.
        theme(12, 0x4A90D9, 0x1F5FA8, WHITE),
        # Emerald glass.
        theme(7, 0x2EAF62, 0x168A45, WHITE, e1=0x9BE3B5, e2=0x25A055),
        # Sunset.
        theme(12, 0xF5A04A, 0xD9542B, WHITE),
        # Graphite, its edges shaded.
        theme(17, 0x7A7F87, 0x3A3D43, WHITE, e1=0x9EA3AA, e2=0x4A4E55, border=0x1E2023),
        # Aqua gloss.
        theme(10, 0x3BA7E0, 0x0E6FB8, WHITE, e1=0xB5E2FA, e2=0x3096D8),
        # Ruby.
        theme(19, 0xD8434E, 0xA8141F, WHITE, e1=0xF29AA0, e2=0xC42632),
        # Silver.
        theme(12, 0xF4F5F7, 0xC4C8CE, 0x2B2F36, border=0x8A9098, shadow=0xFFFFFF),
        # Violet with a lens of light.
        theme(8, 0x8E6CD8, 0x5A35A8, WHITE),
        # Lime.
        theme(7, 0x9BD45A, 0x5E9E23, 0x1F3A08, e1=0xDDF5BE, e2=0x78B83A, shadow=0xC9EBA5),
        # Amber glass.
        theme(7, 0xFFC24A, 0xE88F0C, 0x4A2A00, e1=0xFFE9B5, e2=0xF5A623, shadow=0xFFE2A0),
        # Navy.
        theme(19, 0x3A5A98, 0x1B2F5E, WHITE, e1=0x7F9BD0, e2=0x25407A),
        # Teal, lit from inside.
        theme(0, 0x137A72, 0x4CC4B9, WHITE),
        # Rose with a lens of light.
        theme(8, 0xF07AA8, 0xC83E70, WHITE),
        # Charcoal glass.
        theme(7, 0x5A5E66, 0x24262B, WHITE, e1=0x9CA1AA, e2=0x3A3D44, border=0x111214),
        # Sky: pale blue with dark text.
        theme(12, 0xE3F1FC, 0xA9CFF0, 0x123A66, border=0x6E9CC8, shadow=0xFFFFFF),
        # Chocolate, its edges shaded.
        theme(17, 0x9A6846, 0x5E361E, 0xFCEBD8, e1=0xB88A66, e2=0x6E4228),
        # Mint: pale green with dark text.
        theme(12, 0xE6F8EC, 0xA8DEBB, 0x184A2A, border=0x6FB287, shadow=0xFFFFFF),
        # Tangerine gloss.
        theme(11, 0xFF8A3D, 0xDB5A0A, WHITE, e1=0xFFC9A3, e2=0xF07020),
        # Indigo night.
        theme(19, 0x4B4F9E, 0x23265E, 0xE8E9FF, e1=0x8C90D6, e2=0x32367A),
        # Sand: warm paper with dark text.
        theme(12, 0xFBF3E0, 0xE5D2A6, 0x4A3A18, border=0xB09A66, shadow=0xFFFFFF),
    ],
    "Glass": [
        theme(7, 0x4FA3F7, 0x0B62C9, WHITE, e1=0xD2E8FE, e2=0x3D8EEA, round_auto=True),
        theme(7, 0x58D68D, 0x1E9E53, WHITE, e1=0xD4F7E2, e2=0x3FC476, round_auto=True),
        theme(7, 0xFF6B6B, 0xC92A2A, WHITE, e1=0xFFD2D2, e2=0xE84A4A, round_auto=True),
        theme(7, 0xFFD43B, 0xE0A800, 0x4A3600, e1=0xFFF3C4, e2=0xF5C211, round_auto=True,
              shadow=0xFFF0B0),
        theme(7, 0xB197FC, 0x6F47E0, WHITE, e1=0xEBE3FF, e2=0x9070F0, round_auto=True),
        theme(7, 0x63E6E2, 0x10A5A0, 0x053B39, e1=0xD6FAF9, e2=0x2CC6C1, round_auto=True,
              shadow=0xC8F5F3),
        theme(7, 0xFFA94D, 0xE8590C, WHITE, e1=0xFFE3C4, e2=0xF7772A, round_auto=True),
        theme(7, 0xF783AC, 0xC2255C, WHITE, e1=0xFFDCE9, e2=0xE04A82, round_auto=True),
        theme(7, 0x868E96, 0x343A40, WHITE, e1=0xDEE2E6, e2=0x5C636A, round_auto=True),
        theme(7, 0x5C7CFA, 0x2541B2, WHITE, e1=0xDBE4FF, e2=0x4263EB, round_auto=True),
        theme(19, 0x4FA3F7, 0x0B62C9, WHITE, e1=0xD2E8FE, e2=0x3D8EEA),
        theme(19, 0x58D68D, 0x1E9E53, WHITE, e1=0xD4F7E2, e2=0x3FC476),
        theme(19, 0xFF6B6B, 0xC92A2A, WHITE, e1=0xFFD2D2, e2=0xE84A4A),
        theme(19, 0xFFD43B, 0xE0A800, 0x4A3600, e1=0xFFF3C4, e2=0xF5C211, shadow=0xFFF0B0),
        theme(19, 0xB197FC, 0x6F47E0, WHITE, e1=0xEBE3FF, e2=0x9070F0),
        theme(19, 0x63E6E2, 0x10A5A0, 0x053B39, e1=0xD6FAF9, e2=0x2CC6C1, shadow=0xC8F5F3),
        theme(19, 0xFFA94D, 0xE8590C, WHITE, e1=0xFFE3C4, e2=0xF7772A),
        theme(19, 0xF783AC, 0xC2255C, WHITE, e1=0xFFDCE9, e2=0xE04A82),
        theme(19, 0x868E96, 0x343A40, WHITE, e1=0xDEE2E6, e2=0x5C636A),
        theme(19, 0x5C7CFA, 0x2541B2, WHITE, e1=0xDBE4FF, e2=0x4263EB),
    ],
    "Metal": [
        theme(12, 0xE9ECEF, 0xADB5BD, 0x212529, border=0x6C757D, shadow=0xFFFFFF),
        theme(13, 0xF1F3F5, 0xAEB6BF, 0x212529, border=0x6C757D, shadow=0xFFFFFF, split=50),
        theme(23, 0xDDE1E5, 0xB8BEC4, 0x212529, border=0x6C757D, shadow=0xFFFFFF, blend=4),
        theme(12, 0xF3D9A4, 0xB8863B, 0x3A2608, border=0x7A5520, shadow=0xFFF1D0),
        theme(13, 0xF7E3B5, 0xBF8F3F, 0x3A2608, border=0x7A5520, shadow=0xFFF1D0),
        theme(12, 0xE8B28C, 0xA05A32, WHITE, border=0x5E3018),
        theme(13, 0xF0C2A0, 0xA8643A, 0x3A1A08, border=0x5E3018, shadow=0xFBE0CC),
        theme(12, 0x8A939C, 0x4B535B, WHITE, border=0x2B3035),
        theme(13, 0x9AA3AC, 0x4B535B, WHITE, border=0x2B3035),
        theme(23, 0x7C858E, 0x545C64, WHITE, border=0x2B3035, blend=4),
        theme(12, 0x6F8FAF, 0x34506C, WHITE, border=0x1E3044),
        theme(13, 0x86A5C2, 0x3E5C78, WHITE, border=0x1E3044),
        theme(12, 0x5A5A5A, 0x2A2A2A, 0xE0E0E0, border=0x101010),
        theme(13, 0x6A6A6A, 0x2E2E2E, 0xE0E0E0, border=0x101010),
        theme(24, 0xC9CED3, 0xA4AAB0, 0x212529, border=0x6C757D, shadow=0xFFFFFF, blend=4),
        theme(12, 0xB7C9A8, 0x6E8A5A, WHITE, border=0x3E5230),
        theme(12, 0xD7B8C9, 0x8E5F78, WHITE, border=0x553446),
        theme(0, 0xC0C6CC, 0xF5F7F9, 0x212529, border=0x6C757D, shadow=0xFFFFFF),
        theme(0, 0x5B636B, 0x9AA3AC, WHITE, border=0x2B3035),
        theme(0, 0xB07A3C, 0xEBC58C, 0x2E1A04, border=0x6A4218, shadow=0xF5DDB5),
    ],
}


# The fuzzer's first byte chooses the reader: 1 the web button, 2 the settings string, 4 strict.
WEB_THEME_STRICT, PUSH_THEME_STRICT = 5, 4


def main():
    folder = os.path.join("data", "Themes")
    seeds = os.path.join("fuzz", "seeds", "button_strings")
    os.makedirs(folder, exist_ok=True)
    for name, themes in SETS.items():
        assert len(themes) == 20, name
        with open(os.path.join(folder, name + ".zxt"), "wb") as out:
            out.write(b"".join(t.encode("ascii") + b"\r\n" for t in themes))
        for i, t in enumerate(themes, 1):
            reader = WEB_THEME_STRICT if i % 2 else PUSH_THEME_STRICT
            with open(os.path.join(seeds, "theme_%s_%02d" % (name.lower(), i)), "wb") as out:
                out.write(bytes([reader]) + t.encode("ascii"))


if __name__ == "__main__":
    main()
