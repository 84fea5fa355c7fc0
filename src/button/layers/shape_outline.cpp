/*
 * Builds the rounded rectangle that cuts a button to its shape, and paints the cut picture from
 * it. OutlineOfShape gives nothing when the shape is outside 1 to 5 or a size does not round.
 * DrawShapeCut paints the picture black, draws the outline and fill in white, then XORs the cut
 * colour over every pixel.
 */
#include "button/layers/shape_outline.h"

#include "button/layers/shape_corners.h"
#include "drawing/round_rect.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/owned.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::button {

std::optional<ShapeOutline> OutlineOfShape(const ButtonFields& fields, double width,
                                           double height) {
    const std::int32_t shape = fields.ButtonShape;
    if (shape < 1 || shape > 5) return std::nullopt;
    const CornerSize round = RoundSizes(fields);
    const CornerSize corner =
        ShapeCorners(shape, fields.RoundSizeAuto, round.width, round.height, width, height);
    const auto cornerWidth = host::CheckedRoundToInt32(corner.width);
    const auto cornerHeight = host::CheckedRoundToInt32(corner.height);
    // A NaN or out-of-range corner does not round, so the outline is dropped.
    if (!cornerWidth || !cornerHeight) return std::nullopt;
    ShapeOutline outline{host::RoundToInt32(width), host::RoundToInt32(height), *cornerWidth,
                         *cornerHeight};
    if (shape == 3) {
        // The extension uses the round sizes even when corners are automatic, and it must fit 16
        // bits: round sizes of 5 x 8 add 8 to the bottom.
        const auto extra =
            host::CheckedRoundToInt16(round.width > round.height ? round.width : round.height);
        if (!extra) return std::nullopt;
        // Added in 64 bits so a bottom near INT32_MAX fails instead of wrapping.
        const std::int64_t bottom = std::int64_t(outline.bottom) + *extra;
        if (bottom > INT32_MAX) return std::nullopt;
        outline.bottom = std::int32_t(bottom);
    }
    return outline;
}

void DrawShapeCut(host::PictureBox& pic, const ShapeOutline& outline, drawing::ColorValue cut) {
    const float width = pic.ScaleWidth(), height = pic.ScaleHeight();
    // Black first, so that the white drawn after it reads as coverage.
    pic.Line(0, 0, width, height, gdi::OLE_COLOR(0), host::LineForm::FilledBox);
    // The outline first and its inside filled after it: the smoothed corners' blend takes a
    // pixel that is already white down to 254, which would read as covered by less than all.
    drawing::DrawRoundRect(pic, 0, 0, outline.right, outline.bottom, outline.cornerWidth,
                           outline.cornerHeight, 0xFFFFFF, false);
    drawing::FillRoundRect(pic, 0, 0, outline.right, outline.bottom, outline.cornerWidth,
                           outline.cornerHeight, 0xFFFFFF);
    // Only the low 24 bits count; a cut that is black there would leave the picture unchanged, so
    // the XOR is skipped.
    if ((cut & 0xFFFFFF) == 0) return;
    const gdi::OwnedObject brush(gdi::CreateSolidBrush(gdi::COLORREF(cut & 0xFFFFFF)));
    const gdi::Selection selected(pic.hDC(), brush.get());
    // PATINVERT XORs each pixel with the selected brush's colour.
    gdi::PatBlt(pic.hDC(), 0, 0, host::RoundToInt32(width), host::RoundToInt32(height),
                gdi::PATINVERT);
}

}  // namespace zx::button
