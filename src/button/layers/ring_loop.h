// Where a loop of rings (border styles 2, 4 and 5) starts. The rings run from the border size
// down to 0 in steps of 1; a size loaded raw from a settings string can be far larger than any
// picture. Past the caller's `reach`, a ring leaves nothing of the rings drawn before it in the
// picture, so only the last ring beyond the reach is drawn and the loop is never longer than the
// reach. A size within reach starts where it is; a NaN or infinite size is returned as it is,
// and fails where it is first used.
#pragma once

#include <cstdint>

namespace zx::button {

double FirstRing(double size, double reach);

// The reach of the rings of border style 2 on a `width` x `height` picture (`height` the
// outline's, which may reach below the picture), with corners of `cornerW` x `cornerH`. Ring i is
// the rounded rectangle (i, i)-(width - i, height - i), whose corners keep their size, drawn
// with a pen as wide as the border and so at least i, rounded, wide. Once i passes the larger
// side by half the smaller corner (and a little for rounding), the rectangle, its sides swapped
// as the platform takes them, holds the whole picture with its corners' columns or rows outside
// it, and every pixel lies within the pen's width of its edge: the ring paints the whole picture
// over.
double FilledRingReach(double width, double height, std::int32_t cornerW, std::int32_t cornerH);

// The reach of the bands of border styles 4 and 5 on a `width` x `height` picture, drawn with the
// picture's pen `penWidth` wide: ring i is the outline from -i to i across a side. Rings wholly
// beyond the sides, the corners (up to half of kRoundSizeMax) and the pen cover the picture's edge
// rows alike, or nothing. A pen wider than PenWidthCoveringPicture reaches further: every ring
// past the corners' reach has an edge that its corners (held to half the ring's width) shrink to
// within a pixel of a corner of the picture, and the disc the pen leaves at that edge's end paints
// the whole picture over.
double BandRingReach(double width, double height, double penWidth);

}  // namespace zx::button
