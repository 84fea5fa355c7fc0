// Where the icon sits on the button: its size from ButtonIconSize and the picture's aspect, and
// its place by ButtonIconPos, five pixels from the edge it keeps to. The same numbers serve the
// painter, the measure before a frozen state's caption and the caption's automatic alignment
// beside the icon.
#pragma once

#include <cstdint>
#include <optional>

namespace zx::button {

// ButtonIconPos.
enum IconPosition : std::int32_t {
    IconLeft = 0,
    IconTop = 1,
    IconRight = 2,
    IconBottom = 3,
    IconCentre = 4
};

// IconEffect numbers whose geometry or pixels the painter changes.
enum IconEffectKind : std::int32_t {
    IconEffectNone = 0,
    IconEffectEnlarge = 1,
    IconEffectGrayToColor = 2,
    IconEffectDarkToBright = 3,
    IconEffectDropShadow = 4,
    IconEffectGlow = 5,
    IconEffectMirrorHorizontal = 6,
    IconEffectMirrorVertical = 7,
    IconEffectFlip = 8,
    IconEffectReflect = 9,
};

struct IconSize {
    float aspect = 0;  // the picture's width / height
    double width = 0, height = 0;
};

// The icon's drawn size: ButtonIconSize high, as wide as the picture's aspect asks; the over
// state of the enlarge effect 1.2 times that. Nothing for a picture without pixels (its aspect
// has no value).
std::optional<IconSize> SizeIcon(std::int32_t pictureWidth, std::int32_t pictureHeight,
                                 float iconSize, std::int32_t effect, std::int32_t state);

struct IconSpot {
    double left = 0;
    float top = 0;
};

// The icon's top-left corner in a target of targetWidth x targetHeight pixels, moved down by
// `offset`; nothing for a position outside 0..4, which leaves the last one in place.
std::optional<IconSpot> PlaceIcon(std::int32_t position, double targetWidth, double targetHeight,
                                  double width, double height, float offset);

}  // namespace zx::button
