/*
 * Draws rounded rectangles on a picture box. DrawRoundRect optionally fills through FillRoundRect,
 * lets MeasureRoundRect clip the outline and bound its radii, draws straight edges with the
 * picture's Line, then draws anti-aliased corner arcs into a cSmoothLine pixel array loaded from
 * the picture's image and written back at the end.
 */
#include "drawing/round_rect.h"

#include "drawing/round_rect_geometry.h"
#include "drawing/smooth_line.h"
#include "platform/gdi/draw.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::drawing {

namespace detail {

RoundRectOutline MeasureRoundRect(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                  std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH) {
    RoundRectOutline o;
    // The outline stays inside the picture: its right column and bottom row are the last.
    o.R = std::int64_t(right >= scaleWidth ? scaleWidth : right) - 1;
    o.B = std::int64_t(bottom >= scaleHeight ? scaleHeight : bottom) - 1;
    // Halves go to even: cornerW 9 gives 4.5, so rx 4; cornerW 11 gives 5.5, so 6.
    o.rx = host::RoundToInt32(cornerW / 2.0);
    o.ry = host::RoundToInt32(cornerH / 2.0);
    // A radius wider than half the clipped box is cut to it: left 0, right 11 in a picture 100
    // wide gives R 10, so rx is at most 5.
    if (o.rx > (o.R - left) / 2.0) o.rx = host::RoundToInt32((o.R - left) / 2.0);
    if (o.ry > (o.B - top) / 2.0) o.ry = host::RoundToInt32((o.B - top) / 2.0);
    // True while bottom is at most the picture height: with height 50, bottom 50 and 51 both give
    // B 49, but only 50 passes 50 < 51.
    o.bottomDrawn = bottom < o.B + 2;
    return o;
}

}  // namespace detail

void FillRoundRect(host::PictureBox& pic, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH,
                   ColorValue color) {
    const auto ole = gdi::OLE_COLOR(color);
    const int fillStyle = pic.FillStyle();
    const gdi::OLE_COLOR fillColor = pic.FillColor(), foreColor = pic.ForeColor();
    pic.SetFillStyle(host::vbFSSolid);
    pic.SetFillColor(ole);
    pic.SetForeColor(ole);
    gdi::RoundRect(pic.hDC(), left, top, right, bottom, cornerW, cornerH);
    pic.SetFillStyle(fillStyle);
    pic.SetFillColor(fillColor);
    pic.SetForeColor(foreColor);
}

void DrawRoundRect(host::PictureBox& pic, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH,
                   ColorValue color, bool fill) {
    const auto ole = gdi::OLE_COLOR(color);
    if (fill) FillRoundRect(pic, left, top, right, bottom, cornerW, cornerH, color);

    const detail::RoundRectOutline o = detail::MeasureRoundRect(
        host::RoundToInt32(pic.ScaleWidth()), host::RoundToInt32(pic.ScaleHeight()), left, top,
        right, bottom, cornerW, cornerH);
    const std::int64_t R = o.R, B = o.B;
    const std::int32_t rx = o.rx, ry = o.ry;

    // Each edge runs one pixel past the corner's centre and sets its end pixel too, so that it
    // meets the corner, and so that sides left open at the bottom reach the last row.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        pic.Line(float(x1), float(y1), float(x2), float(y2), ole);
        pic.PSet(float(x2), float(y2), ole);
    };
    line(left + rx, top, R - rx + 1, top);
    if (o.bottomDrawn) {
        line(left + rx, B, R - rx + 1, B);
        line(left, top + ry, left, B - ry + 1);
        line(R, top + ry, R, B - ry + 1);
    } else {
        line(left, top + ry, left, B);
        line(R, top + ry, R, B);
    }

    cSmoothLine corners;
    // Loads the picture's image into the pixel array; the arcs below change only the array until
    // Array2Pic copies it back.
    corners.DIB(pic.hDC(), pic.Image().Handle, host::RoundToInt32(pic.ScaleWidth() + 10.0),
                host::RoundToInt32(pic.ScaleHeight() + 10.0));
    const auto corner = [&](std::int64_t x, std::int64_t y, float from, float to) {
        corners.ArcDIB(std::int32_t(x), std::int32_t(y), rx, ry, from, to, color, 0);
    };
    // Here 180 puts the arc point ry above the centre and 270 puts it rx left of it, joining the
    // top edge to the left side.
    corner(left + rx, top + ry, 180, 270);  // upper left
    corner(R - rx, top + ry, 90, 180);      // upper right
    if (o.bottomDrawn) {
        corner(R - rx, B - ry, 0, 90);        // lower right
        corner(left + rx, B - ry, 270, 360);  // lower left
    }
    // When the array could not be made, ArcDIB and this call do nothing and only the straight
    // edges show.
    corners.Array2Pic();
}

}  // namespace zx::drawing
