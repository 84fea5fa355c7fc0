// The frame's outline and border: the rectangle that the shape mask and the border rings
// follow (BorderSides pushes sides out of view or collapses the outline onto one edge), the
// three 3D colours, and the rings of BorderStyle 0 to 6.
#pragma once

#include <cstdint>

#include "platform/gdi/types.h"

namespace zx::host {
class PictureBox;
}

namespace zx::controls {

// Corners of the outline; y1 may take a fraction (the group-box caption moves it by h / 2).
struct FrameOutline {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const FrameOutline&, const FrameOutline&) = default;
};

// A BorderSize the setter would not give (only a store or a settings string can) counts as 1
// where a size must be positive: the border-style-5 divisor and the distance the pushed-out
// sides move.
std::int32_t UsableBorderSize(std::int32_t borderSize);

// (0, 0, sw - 1, sh - 1) changed by BorderSides: 1-4 collapse it onto the top, bottom, left or
// right edge; 5-10 push two or three sides 5 b beyond the surface (5 top and bottom stay, 6 left
// and right, 7 top and left, 8 top and right, 9 left and bottom, 10 right and bottom); other
// values keep all four sides.
FrameOutline OutlineForSides(std::int32_t borderSides, int sw, int sh, std::int32_t borderSize);

struct ThreeDColors {
    std::int32_t light = 0, face = 0, dark = 0;
    friend bool operator==(const ThreeDColors&, const ThreeDColors&) = default;
};

// With custom colours: BorderColor1 (already translated) 55 lighter, itself, 55 darker, each
// channel limited to 0..255. Otherwise the system's button highlight, face and shadow.
ThreeDColors FrameThreeDColors(bool useCustomColor, std::int32_t borderColor1);

// -20 when the face's channel average (whole-number division) is above 125, else +20.
std::int32_t BorderShade(std::int32_t face);

// The colour of gradient ring i of BorderStyle 5, from BorderColor2 at ring 0 to BorderColor1 at
// ring b (the blue step rounded to a whole number, so blue may miss BorderColor1 a little).
gdi::COLORREF GradientRingColor(std::int32_t borderColor1, std::int32_t borderColor2,
                                std::int32_t borderSize, std::int32_t ring);

// The rings of `borderStyle` around the outline with corner size r, as rounded rectangles in
// the surface's pen and a transparent fill: the grey shadow set, then the style's own rings.
// Sets the pen width as it goes and leaves it at 1 (styles 0, 4, 6 and unknown) or 2 (1, 2, 3,
// 5), and the fore colour at the last ring's.
void DrawFrameBorder(host::PictureBox& surface, const FrameOutline& outline, std::int32_t r,
                     std::int32_t borderStyle, const ThreeDColors& colors,
                     std::int32_t borderColor1, std::int32_t borderColor2, std::int32_t borderSize);

}  // namespace zx::controls
