// Drawing a picture through an affine map with a choice of filters.
//
// Sampling is centre-aligned: destination pixel (X, Y) samples the source at the preimage of
// its centre (X + 0.5, Y + 0.5); source pixel i covers [i, i + 1). Filters work on
// premultiplied pixels, so transparent neighbours do not darken edges. Kernels: nearest;
// bilinear (a tent of radius 1); bicubic (the cubic convolution kernel with a = -0.5, radius
// 2). The high-quality kinds widen their kernel by the shrink factor when the picture gets
// smaller, so every source pixel contributes (area averaging). Only pixels of the source take
// part, their weights scaled to sum 1: near an edge the kernel's outside part is dropped, not
// folded onto the edge pixel; a sample so far out that almost none of its kernel lies on the
// source takes the nearest pixel.
//
// Edges: each destination pixel is weighted by how much of it the mapped source rectangle
// covers, measured across each pair of edges, so turned and sub-pixel edges are anti-aliased
// and whole-pixel edges are sharp. A map that is a whole-pixel translation, mirror or quarter
// turn copies pixels exactly (the filter does not matter there).
#pragma once

#include <span>

#include "platform/gdi/objects.h"
#include "platform/gdiplus/affine.h"
#include "platform/gdiplus/objects.h"

namespace zx::gdiplus::detail {

enum class Filter { Nearest, Bilinear, Bicubic, HighQualityBilinear, HighQualityBicubic };

Filter filterFor(InterpolationMode mode);

// Draws `source` (premultiplied B, G, R, A; coordinates 0..width, 0..height) mapped to the
// device by `toDevice`, source-over onto `surface`, touching only `rects` (inside the surface).
void drawResampled(const PixelView& source, const Affine& toDevice, Filter filter,
                   gdi::detail::Bitmap& surface, std::span<const gdi::RECT> rects);

// A whole-pixel translation, mirror or quarter turn: every destination centre falls on a
// source centre, so any filter reads exactly one pixel, and each part of the source can be
// drawn on its own with the same result.
bool isPixelExact(const Affine& m);

// The device pixels the mapped source rectangle may touch (right and bottom exclusive).
gdi::RECT deviceBounds(const PixelView& source, const Affine& toDevice);

}  // namespace zx::gdiplus::detail
