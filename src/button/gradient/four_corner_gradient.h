// The four-corner gradient of the background styles: a rectangle blended from four corner
// colours, painted one 24-bit scan line at a time straight onto a device context, overwriting
// what was there.
//
// The blend is made in two passes: the left edge is ColorRamp(height, topLeft, bottomLeft),
// the right edge ColorRamp(height, topRight, bottomRight), and row i is
// ColorRamp(width, left[i], right[i]), whose entries 0..width - 1 are the row's pixels. Only the
// top-left pixel carries its corner colour exactly.
//
// An empty rectangle (width or height 0 or less) paints nothing and succeeds, so the painter
// that asked goes on. Rows and columns outside the DC's surface are neither built nor sent, so
// a huge rectangle costs no more than the surface; a row ramp that would fail there goes
// unnoticed.
#pragma once

#include <cstdint>

#include "platform/gdi/types.h"

namespace zx::button {

// False when a ramp fails (a divisor of 0, a channel outside 0..255): rows already sent stay.
// The platform's result for each row is ignored.
bool FourCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t colorTopLeft, std::int32_t colorTopRight,
                        std::int32_t colorBottomLeft, std::int32_t colorBottomRight,
                        std::int32_t blendSize);

}  // namespace zx::button
