// Anti-aliased lines, ellipses and elliptic arcs in one solid colour, blended into what is
// already there at an intensity of 0..255 per pixel.
//
// Each figure comes in two forms: on a DC directly, one GetPixel and SetPixelV per blended
// pixel (LineGP, CircleGP, ArcGP); or on a 32-bit pixel array that mirrors a bitmap (LineDIB,
// CircleDIB, ArcDIB), filled by DIB, drawn on in memory and written back by Array2Pic.
//
// The blend of a channel V towards the colour's channel C at intensity K is
// (K * C + (255 - K) * V) / 256, truncated, so a faint step darkens a little (at K = 1, 255
// becomes 253) and only K >= 253 sets the colour exactly. A step of intensity 0 leaves the pixel
// untouched, so that what a figure does not cover keeps its exact colour. Thickness only chooses
// the angular step of ellipses and arcs (1 fine, anything else twice as coarse); it never widens
// the stroke.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/color_helpers.h"
#include "platform/gdi/types.h"

namespace zx::drawing {

class cSmoothLine {
  public:
    // Binds the array to a bitmap: a fresh W1 x H1 array (top-down rows) filled from the bitmap
    // with GetDIBits. Only the overlap of array and bitmap is copied, lined up at the top-left;
    // the rest of the array starts black. The DC and bitmap stay the caller's.
    void DIB(gdi::HDC hdc, gdi::HBITMAP Handle, std::int32_t W1, std::int32_t H1);
    // Writes the array back to the bitmap bound by DIB (the overlap only) and unbinds it; the
    // array stays allocated. Nothing when no array is bound.
    void Array2Pic();

    // The ellipse of radii RadiusX, RadiusY around (X1, Y1).
    void CircleGP(gdi::HDC hdc, std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                  std::int32_t RadiusY, ColorValue color, std::int32_t Thickness = 1);
    void CircleDIB(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX, std::int32_t RadiusY,
                   ColorValue color, std::int32_t Thickness = 1);
    // Arcs from StartAngle to StopAngle in degrees, clockwise on the screen (360 is added to a
    // stop below the start). ArcGP counts 0 at the top, ArcDIB 0 at the bottom of the ellipse
    // (90 is the right in both): the rounded rectangle's corners are drawn with ArcDIB.
    void ArcGP(gdi::HDC hdc, std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
               std::int32_t RadiusY, float StartAngle, float StopAngle, ColorValue color,
               std::int32_t Thickness = 1);
    void ArcDIB(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX, std::int32_t RadiusY,
                float StartAngle, float StopAngle, ColorValue color, std::int32_t Thickness = 1);
    // Lines from (X1, Y1) to (X2, Y2), both ends in full colour, with a soft edge on both sides
    // and soft caps one pixel beyond each end. A line of no length draws nothing.
    void LineGP(gdi::HDC hdc, std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2,
                ColorValue color);
    void LineDIB(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2,
                 ColorValue color);

    // Makes `color` the current colour: a system colour is translated, one that does not
    // translate is black.
    void SetRGBComponents(ColorValue color);

    // For tests: whether an array is bound, and its pixels (B, G, R, A; top row first).
    bool loaded() const { return loaded_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  private:
    static ColorValue TranslateLineColor(ColorValue color);
    void LoadDIBArray();
    static float AngleStep(std::int32_t r, std::int32_t Thickness);
    void BlendPixelDC(std::int32_t x, std::int32_t y, std::int32_t K);
    void BlendPixelDIB(std::int32_t x, std::int32_t y, std::int32_t K);

    template <typename Blend>
    void plotSample(double px, double py, Blend blend);
    template <typename Full, typename Blend>
    void drawLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, Full full,
                  Blend blend);
    template <typename Blend>
    void drawEllipse(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX, std::int32_t RadiusY,
                     std::int32_t Thickness, Blend blend);
    // With `onArray`, samples that land off the array (and so blend nothing) are passed over,
    // most of them without being computed.
    template <typename Blend>
    void drawArc(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX, std::int32_t RadiusY,
                 float StartAngle, float StopAngle, std::int32_t Thickness, bool fromBottom,
                 bool onArray, Blend blend);

    gdi::BITMAPINFO info_;
    std::vector<std::uint32_t> pixels_;
    bool loaded_ = false;
    std::int32_t red_ = 0, green_ = 0, blue_ = 0;
    ColorValue color_ = 0;
    gdi::HDC dc_ = 0;
    std::int32_t W1_ = 0, H1_ = 0;
    gdi::HBITMAP bitmap_ = 0;
};

}  // namespace zx::drawing
