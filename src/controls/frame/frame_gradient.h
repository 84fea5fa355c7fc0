// The frame's background gradients: the five line and circle gradients of GradientType 0 to 4,
// drawn with the surface's own lines and circles, and the four-corner fill of type 5 and of the
// caption bands, sent to the device one 24-bit scan line per row.
//
// GradientSize is a real member that the setter keeps in 1..1000, but the property store and a
// settings string hand it over unclamped. Where it is used here a value below 1 (or not a
// number) counts as 1, so no divisor becomes 0 and no ramp overshoots; the member itself keeps
// what was stored.
#pragma once

#include <cstdint>

#include "platform/gdi/types.h"

namespace zx::host {
class PictureBox;
}

namespace zx::controls {

// GradientSize as the painters use it: at least 1.
double UsableGradientSize(float gradientSize);

// One pixel of a 24-bit scan line: blue, green, red.
struct ColorTriple {
    std::uint8_t blue = 0, green = 0, red = 0;
    friend bool operator==(const ColorTriple&, const ColorTriple&) = default;
};
ColorTriple TripleOf(std::int32_t colour);

// The ramp of `count` + 1 entries from `from` toward `to`: with d = count + GradientSize,
// channel c of entry i is (to_c - from_c) / d (a 32-bit real) times i plus from_c, rounded half
// to even. Entry 0 is `from`; entry count stops count / d of the way, short of `to`. Entries are
// computed when asked for, so a long ramp costs nothing until it is read.
class ColorRamp {
  public:
    std::int64_t count() const { return count_; }
    // Entry i, 0 <= i <= count (others are extrapolated and limited to 0..255).
    ColorTriple operator[](std::int64_t i) const;

  private:
    friend ColorRamp BuildColorRamp(std::int64_t, ColorTriple, ColorTriple, float);
    ColorRamp(std::int64_t count, ColorTriple from, const float step[3]);
    std::int64_t count_;
    ColorTriple from_;
    float step_[3];  // blue, green, red
};

// A negative count counts as 0.
ColorRamp BuildColorRamp(std::int64_t count, ColorTriple from, ColorTriple to, float gradientSize);

// The rectangle blended from four plain RGB corner colours: the left edge ramps from top-left
// to bottom-left over `height`, the right edge from top-right to bottom-right, and row i ramps
// between the two edges' entry i, its entries 0..width - 1 being the row's pixels. Overwrites
// what was there. An empty rectangle paints nothing; rows and columns off the device's surface
// are neither built nor sent.
void FillCornerGradient(gdi::HDC device, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t topLeft, std::int32_t topRight,
                        std::int32_t bottomLeft, std::int32_t bottomRight, float gradientSize);

// The background gradient of `type` over the whole surface, from colour1 toward colour2
// (types 0-4) or between the four corners (type 5: colour1 top-left, colour2 top-right, colour3
// bottom-left, colour4 bottom-right); plain RGB colours. Types 0, 1, 3 and 4 draw one line per
// column or row with the surface's current pen width, the last one on the far edge; type 2
// draws one circle per radius around the centre and leaves the pen width at 2; types 3 and 4
// on a surface without height (width) draw nothing; any other type draws nothing.
void DrawGradient(host::PictureBox& surface, std::int32_t colour1, std::int32_t colour2,
                  std::int32_t colour3, std::int32_t colour4, std::int32_t type,
                  float gradientSize);

}  // namespace zx::controls
