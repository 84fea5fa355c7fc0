// The outline that cuts a button to its shape (1 to 5), and the picture that cuts with it: the
// control's mask and the exported picture's are made alike, so that both lose the same pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "button/engine/button_fields.h"
#include "drawing/color_helpers.h"

namespace zx::host {
class PictureBox;
}

namespace zx::button {

// The filled rounded rectangle from (0, 0) that cuts a button of width x height pixels to its
// shape: its right and bottom edges and its corners, with RoundSizes and ShapeCorners, rounded.
// Shape 3 reaches below the picture by the larger round size, whether or not the sizes are
// automatic, so that only its upper corners are cut. Nothing for shape 0, for shapes the button
// does not know, and for a size that does not round (a round size that is not a number).
struct ShapeOutline {
    std::int32_t right = 0, bottom = 0, cornerWidth = 0, cornerHeight = 0;
};
std::optional<ShapeOutline> OutlineOfShape(const ButtonFields& fields, double width, double height);

// Covers all of `pic` with the cut: `cut` where the outline does not reach, its opposite
// (&HFFFFFF - cut) where the outline covers the pixel fully, and its smoothed edge between. The
// outline is drawn white on black and each pixel then XOR `cut`, so the low byte of (pixel XOR
// cut) is how much the outline covers it, 0 to 255, and the pixels left exactly `cut` are the
// same whatever colour cuts. (Drawn straight in the two colours, a faint step of the edge
// rounds away on a dark channel and not on a light one: black would cut a pixel that magenta
// keeps.)
void DrawShapeCut(host::PictureBox& pic, const ShapeOutline& outline, drawing::ColorValue cut);

}  // namespace zx::button
