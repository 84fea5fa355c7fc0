#include "button/decoration/icon_geometry.h"

namespace zx::button {

namespace {

// The space the icon keeps from the edge it is placed against.
constexpr double kIconMargin = 5;
constexpr double kEnlargeFactor = 1.2;

}  // namespace

std::optional<IconSize> SizeIcon(std::int32_t pictureWidth, std::int32_t pictureHeight,
                                 float iconSize, std::int32_t effect, std::int32_t state) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    IconSize size;
    size.aspect = float(pictureWidth) / float(pictureHeight);
    size.height = iconSize;
    size.width = double(size.aspect * iconSize);
    // Enlarging belongs to sizing: a picture that cannot be sized is not enlarged either, so
    // the box never grows from one draw to the next.
    if (effect == IconEffectEnlarge && state == 1) {
        size.width *= kEnlargeFactor;
        size.height *= kEnlargeFactor;
    }
    return size;
}

std::optional<IconSpot> PlaceIcon(std::int32_t position, double targetWidth, double targetHeight,
                                  double width, double height, float offset) {
    const double middle = (targetHeight - height) / 2;
    const double centre = (targetWidth - width) / 2;
    switch (position) {
        case IconLeft:
            return IconSpot{kIconMargin, float(offset + middle)};
        case IconTop:
            return IconSpot{centre, float(offset + kIconMargin)};
        case IconRight:
            return IconSpot{targetWidth - kIconMargin - width, float(offset + middle)};
        case IconBottom:
            return IconSpot{centre, float(offset + targetHeight - kIconMargin - height)};
        case IconCentre:
            return IconSpot{centre, float(offset + middle)};
        default:
            return std::nullopt;
    }
}

}  // namespace zx::button
