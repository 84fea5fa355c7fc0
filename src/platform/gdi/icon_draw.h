// Drawing an icon's pixels over rows of a surface: one set of rules for DrawIcon, which draws
// an icon at its own size, and for icon pictures, which stretch it. Internal to the stand-in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/objects.h"

namespace zx::gdi::detail {

class IconRows {
  public:
    // valid() is false when the icon's mask is gone.
    explicit IconRows(const Icon& icon);
    bool valid() const { return mask_ != nullptr; }
    // The icon's size: its colour bitmap's, or for a monochrome icon half its mask's height.
    LONG width() const { return width_; }
    LONG height() const { return height_; }

    // Draws the icon's row y (0 <= y < height()) over `target`, `count` pixels as B, G, R, A,
    // changed in place; target pixel i shows icon column columns[i] (0 <= it < width()).
    // An icon whose colour bitmap has 32 bits and any non-zero alpha byte is blended by its
    // straight alpha, the mask unused: c = (s * a + d * (255 - a) + 127) / 255 for each colour
    // channel, alpha a + round(dA * (255 - a) / 255). Any other icon gives each pixel
    // (target AND mask) XOR colour with alpha 0, as drawing that is not alpha-aware does.
    void draw(LONG y, const LONG* columns, LONG count, std::uint32_t* target);

  private:
    void load(LONG y);

    const Bitmap* mask_ = nullptr;
    const Bitmap* color_ = nullptr;  // null for a monochrome icon
    LONG width_ = 0, height_ = 0;
    LONG xorTop_ = 0;  // where the XOR picture starts in the mask: a monochrome icon's lower half
    bool blend_ = false;
    LONG loaded_ = -1;  // the icon row colorRow_ and maskRow_ hold
    std::vector<std::uint32_t> colorRow_, maskRow_;
};

}  // namespace zx::gdi::detail
