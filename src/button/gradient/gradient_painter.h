// The two-colour gradient of the background styles, drawn with a picture box's own lines and
// circles and its current pen width, from colour a at the start to colour b at the end:
//   0 linear along x, one vertical line per column x1..x2;
//   1 linear along y, one horizontal line per row y1..y2;
//   2 circles of radius 0..m around (x1, y1), m the larger side of the whole picture, drawn
//     with a pen 2 pixels wide that stays set afterwards;
//   3, 4 repeating bands along y and x, k = (position * L / blendSize) mod L;
//   5, 6 cosine waves along y and x, k = |cos((L - position) / blendSize) * L|;
// where L is the rectangle's extent along the gradient and every mode but 0 and 1 spreads the
// colour over L + 1 steps. Each channel's step is |b - a| / N, negated when b is below a. Modes
// 0 and 1 divide the extent by the blend size, so a larger one reaches b sooner and goes on past
// it (a channel above 255 draws as 255); a blend size of 0 paints plain a. Any other mode draws
// nothing.
//
// Lines that fall wholly outside the picture are not computed, so the loops are as long as the
// picture is large whatever the rectangle.
#pragma once

#include <cstdint>

namespace zx::host {
class PictureBox;
}

namespace zx::button {

// False when the gradient fails and ends at that line, keeping the lines drawn before:
// - modes 0 and 1 with no extent along the gradient, or when a channel falls below 0 or leaves
//   the 16-bit range (the latter two only with a blend size other than 1);
// - mode 2 on an empty picture;
// - modes 3 to 6 with a blend size of 0, modes 3 and 4 with no extent, at the first line;
// - an extent that leaves the 32-bit range.
bool PaintButtonGradient(host::PictureBox& picture, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2, std::int32_t colour1,
                         std::int32_t colour2, std::int32_t mode, std::int32_t blendSize);

}  // namespace zx::button
