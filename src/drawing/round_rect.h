// The anti-aliased rounded rectangle the button painters draw on a picture box.
//
// Every DC and object the routine makes is released before it returns, on every path.
#pragma once

#include <cstdint>

#include "drawing/color_helpers.h"

namespace zx::host {
class PictureBox;
}

namespace zx::drawing {

// With `fill`, fills the rounded rectangle in `color` with the platform's RoundRect (arguments
// as given, not clipped) and puts the picture's fill style, fill colour and fore colour back.
// Then draws the outline in `color`: straight edges with the picture's Line and its DrawWidth
// (end pixels included), corners as anti-aliased quarter arcs of radii cornerW / 2 and cornerH / 2
// (rounded), each no more than half the box. Right and bottom are limited to the picture; a bottom
// one or more below the picture leaves out the bottom edge and the lower corners, and the sides run
// to the last row.
void DrawRoundRect(host::PictureBox& pic, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH,
                   ColorValue color, bool fill);

// The fill alone: the platform's RoundRect in `color` (arguments as given, not clipped), with
// the picture's fill style, fill colour and fore colour put back.
void FillRoundRect(host::PictureBox& pic, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH,
                   ColorValue color);

}  // namespace zx::drawing
