// Sizes the painters take from members that may have been loaded raw from a property store or a
// settings string, past the setters' limits (shadow, border and arrow sizes, the split and icon
// sizes, the corners). The stored value is kept for the round trip; what a painter uses as a loop
// bound or an allocation size goes through these first, so no loop runs longer than the picture
// is large, or than the largest value the member's setter allows would make it.
#pragma once

#include <cstdint>

namespace zx::button {

// The side of a control, in pixels, that the size setters do not let it pass.
constexpr std::int32_t kMaxControlSide = 4096;

// `value` rounded (halves to even) and limited to -limit..limit; NaN and the infinities count
// as 0. A negative limit counts as 0.
std::int32_t BoundedCount(double value, std::int32_t limit);

// A size a painter uses to allocate or to loop (ButtonIconSize, RoundWidth, RoundHeight), held
// within -largest..largest, `largest` the largest value its setter stores: so no loaded value
// makes a draw cost more than the setter's largest does. A value within keeps its fraction and
// its sign (a negative icon size draws mirrored, negative corners bend outwards, each no larger
// than a positive one); NaN is kept and fails where it is first used.
float WithinSetterSize(float value, std::int32_t largest);

// The pen width past which a pen's disc, set down on the picture or within a pixel of it, covers
// every pixel of a `width` x `height` picture: twice the diagonal, and two pixels more on either
// side for the pixel off the picture and the rounding of the disc to whole pixels. A loop of
// lines or outlines drawn with a wider pen leaves only what its last step paints.
double PenWidthCoveringPicture(double width, double height);

// The amount one cross-fade tick adds to the fade level: 101 - FadeDelay, at least 1, so that a
// fade always reaches its end even with a FadeDelay loaded above 100. A NaN FadeDelay counts
// as 0.
double FadeStep(double fadeDelay);

}  // namespace zx::button
