// Drawing a run of text onto a surface: what TextOut and DrawText share. Internal.
//
// Placement rule: every glyph's pen position is a whole pixel. Advances are whole pixels, so a
// run's width is the sum of its advances, and the pen of glyph i lies at the run's origin plus
// the advances before it along the baseline (rounded to the nearest pixel when the font is
// rotated). Glyphs are rendered per font at that whole-pixel origin and reused while the face's
// glyph cache keeps them; a glyph whose box lies wholly outside the clip is not rendered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"
#include "platform/unicode.h"

namespace zx::gdi::detail {

// The width of a run in pixels: the sum of its advances.
int runWidth(FontFace& face, const char32_t* chars, std::size_t count);

struct RunStyle {
    COLORREF color = 0;   // the text colour
    bool opaque = false;  // fill the run's cell with `background` first
    COLORREF background = 0;
    const std::uint8_t* underlined = nullptr;  // per character, nonzero: underline it (prefixes)
};

// Draws `count` characters whose baseline starts at (originX, originY) in device pixels and
// runs along the font's escapement. `width` is runWidth of the same characters. Only the
// rectangles of `clip` are touched. Glyphs mix the text colour over the pixels by their grey
// coverage; every pixel touched gets alpha 0 in a 32-bit surface. Underline and strike-out of
// the font, and the per-character underlines, are solid lines at the face's positions.
void drawRun(Bitmap& surface, const std::vector<RECT>& clip, RealizedFont& font, double originX,
             double originY, const char32_t* chars, std::size_t count, int width,
             const RunStyle& style);

// Where a run starts for a reference point, a run width and horizontal and vertical alignment
// flags (TA_ values) in the font's rotated frame.
void alignedOrigin(const RealizedFont& font, double x, double y, int width, UINT align,
                   double* originX, double* originY);

}  // namespace zx::gdi::detail
