// What tells the two controls of the engine apart where their members are concerned: the
// defaults in which they differ and the design size of the shadow scratch picture, which
// whatever passes through it is resampled to.
#pragma once

#include <cstdint>

namespace zx::button {

struct ButtonKind {
    float AlphaValueDefault;
    float ButtonIconSizeDefault;  // the web button's icon height in pixels; the push button's
                                  // icon size in percent of its layout box
    std::int32_t picShadowWidth, picShadowHeight;  // pixels
};

inline constexpr ButtonKind kWebButtonKind{100, 50, 300, 120};
inline constexpr ButtonKind kPushButtonKind{150, 80, 104, 51};

}  // namespace zx::button
