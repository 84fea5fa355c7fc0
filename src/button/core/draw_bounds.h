// Sizes the painters take from members that may have been loaded raw from a property store or a
// settings string, past the setters' limits (shadow, border and arrow sizes, the split and icon
// sizes). The stored value is kept for the round trip; what a painter uses as a loop bound or an
// allocation size goes through these first, so no loop runs longer than the picture is large.
#pragma once

#include <cstdint>

namespace zx::button {

// The side of a control, in pixels, that the size setters do not let it pass.
constexpr std::int32_t kMaxControlSide = 4096;

// `value` rounded (halves to even) and limited to -limit..limit; NaN and the infinities count
// as 0. A negative limit counts as 0.
std::int32_t BoundedCount(double value, std::int32_t limit);

// ButtonIconSize as the icon painters size the icon by: held within -kButtonIconSizeMax..
// kButtonIconSizeMax, so that no loaded value makes an icon, and the shadows and effects drawn
// from it, larger than the largest one its setter allows. A value within keeps its fraction and
// its sign (a negative size draws the icon mirrored, no larger than a positive one); NaN is kept
// and fails where it is first used.
float BoundedIconSize(float size);

// The amount one cross-fade tick adds to the fade level: 101 - FadeDelay, at least 1, so that a
// fade always reaches its end even with a FadeDelay loaded above 100. A NaN FadeDelay counts
// as 0.
double FadeStep(double fadeDelay);

}  // namespace zx::button
