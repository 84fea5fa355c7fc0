// What tells the two controls of the engine apart where their members are concerned: the
// defaults in which they differ, the design size of the shadow scratch picture, which
// whatever passes through it is resampled to, and whether "&" in the caption marks an access
// key.
#pragma once

#include <cstdint>

namespace zx::button {

struct ButtonKind {
    float AlphaValueDefault;
    float ButtonIconSizeDefault;  // the web button's icon height in pixels; the push button's
                                  // icon size in percent of its layout box
    std::int32_t picShadowWidth, picShadowHeight;  // pixels
    // A push button of a window underlines the letter after "&" as its access key; a web
    // button is a picture on a page, which has none, so its "&" is a character ("Q&A", "R&D").
    bool captionAccessKeys;
};

inline constexpr ButtonKind kWebButtonKind{100, 50, 300, 120, false};
inline constexpr ButtonKind kPushButtonKind{150, 80, 104, 51, true};

}  // namespace zx::button
