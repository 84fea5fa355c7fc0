// Source-over of premultiplied pixels onto a drawing surface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/objects.h"

namespace zx::gdiplus::detail {

// Composites `count` premultiplied B, G, R, A pixels (`srcStep` bytes apart, may be negative)
// onto surface row `y` from column `x`: d = s + d * (255 - sA) / 255 per channel, rounded and
// saturating at 255. A 32-bit surface keeps premultiplied alpha (alpha = sA + dA * (1 - sA));
// a 24-bit one takes the colour only; palette and 16-bit surfaces get the nearest colour.
// The span must lie inside the surface.
void compositeSpan(gdi::detail::Bitmap& surface, int y, int x, int count, const std::uint8_t* src,
                   std::ptrdiff_t srcStep);

}  // namespace zx::gdiplus::detail
