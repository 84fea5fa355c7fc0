/*
 * Builds the frame's outline rectangle from BorderSides, works out the three 3D colours, a
 * brightness-dependent shade and the colours of the gradient rings, and draws the rings of each
 * BorderStyle. DrawFrameBorder takes an outline such as OutlineForSides gives and colours such as
 * FrameThreeDColors gives. It calls BorderShade for style 0 and GradientRingColor for style 5. Its
 * local lambdas change the surface's pen width and fore colour before each rounded rectangle, so
 * the state of the surface after a call depends on the last ring drawn.
 */
#include "controls/frame/frame_borders.h"

#include <algorithm>
#include <cmath>

#include "controls/frame/frame_color.h"
#include "controls/frame/frame_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"

namespace zx::controls {

namespace {

// Whether a ring's outline lies wholly outside the surface: its box (put in order, as the
// platform does) holds the surface with room for the corners and the pen on every side. The
// rings of a border loaded far past its range are mostly such, and are not sent.
bool ringMissesSurface(const host::PictureBox& surface, double left, double top, double right,
                       double bottom, std::int32_t r) {
    // The margin is the corner size plus 4 pixels. With r = 10 on a surface 100 wide, the ring is
    // skipped only when left <= -14 and right >= 114, and the same holds for top and bottom. A
    // ring that crosses the surface on any side is still drawn.
    const double margin = std::fabs(double(r)) + 4.0;
    const double sw = surface.ScaleWidth(), sh = surface.ScaleHeight();
    return std::min(left, right) <= -margin && std::max(left, right) >= sw + margin &&
           std::min(top, bottom) <= -margin && std::max(top, bottom) >= sh + margin;
}

}  // namespace

std::int32_t UsableBorderSize(std::int32_t borderSize) {
    // Zero and negative sizes become 1, for example -3 gives 1.
    return std::max<std::int32_t>(borderSize, 1);
}

FrameOutline OutlineForSides(std::int32_t borderSides, int sw, int sh, std::int32_t borderSize) {
    // Right and bottom are the last pixel column and row, not the width and height.
    const double right = double(sw) - 1.0, bottom = double(sh) - 1.0;
    // A pushed-out side moves 5 pixels for each unit of size. With size 2 and sw = 200, case 5
    // gives x1 = -10 and x2 = 209.
    const double p = 5.0 * UsableBorderSize(borderSize);
    FrameOutline o{0, 0, right, bottom};
    switch (borderSides) {
        case 1:
            o.y2 = 0;
            break;
        case 2:
            o.y1 = bottom;
            break;
        case 3:
            o.x2 = 0;
            break;
        case 4:
            o.x1 = right;
            break;
        case 5:
            o.x1 = -p, o.x2 = right + p;
            break;
        case 6:
            o.y1 = -p, o.y2 = bottom + p;
            break;
        case 7:
            o.x2 = right + p, o.y2 = bottom + p;
            break;
        case 8:
            o.x1 = -p, o.y2 = bottom + p;
            break;
        case 9:
            o.y1 = -p, o.x2 = right + p;
            break;
        case 10:
            o.x1 = -p, o.y1 = -p;
            break;
        default:
            break;
    }
    return o;
}

ThreeDColors FrameThreeDColors(bool useCustomColor, std::int32_t borderColor1) {
    // The system colours are taken from GetSysColor, so they are RGB values, not system-colour
    // indices.
    if (!useCustomColor)
        return ThreeDColors{std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT)),
                            std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNFACE)),
                            std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNSHADOW))};
    const FrameChannels c = ChannelsOf(borderColor1);
    // Adds d to each channel and holds it to 0..255 before the rounding in RgbOfChannels. With d =
    // 55, red 220 gives 255 and red 30 gives 85.
    const auto shifted = [&](float d) {
        return std::int32_t(RgbOfChannels(ClampByte(float(c.red) + d),
                                          ClampByte(float(c.green) + d),
                                          ClampByte(float(c.blue) + d)));
    };
    return ThreeDColors{shifted(55), std::int32_t(gdi::RGB(c.red, c.green, c.blue)), shifted(-55)};
}

std::int32_t BorderShade(std::int32_t face) {
    const FrameChannels c = ChannelsOf(face);
    // A face of (200, 200, 200) averages 200, which is above 125, so the shade is -20 (darker). A
    // face of (100, 100, 100) gets +20.
    return (c.red + c.green + c.blue) / 3 > 125 ? -20 : 20;
}

gdi::COLORREF GradientRingColor(std::int32_t borderColor1, std::int32_t borderColor2,
                                std::int32_t borderSize, std::int32_t ring) {
    const double b = UsableBorderSize(borderSize);
    const FrameChannels c1 = ChannelsOf(borderColor1), c2 = ChannelsOf(borderColor2);
    // Each step is the gap between the two colours over b. It is negated where BorderColor1 is the
    // larger, so ring x step + BorderColor2 moves toward BorderColor1. With red 200 and 100 and b
    // = 4, the step is 25 and ring 4 gives 200. With blue 0 and 10 and b = 3, the step rounds to
    // 3, and ring 3 gives 1.
    double sr = std::abs(c2.red - c1.red) / b;
    double sg = std::abs(c2.green - c1.green) / b;
    double sb = host::RoundHalfEven(std::abs(c2.blue - c1.blue) / b);
    if (c1.red < c2.red) sr = -sr;
    if (c1.green < c2.green) sg = -sg;
    if (c1.blue < c2.blue) sb = -sb;
    return RgbOfChannels(ClampByte(float(ring * sr + c2.red)),
                         ClampByte(float(ring * sg + c2.green)),
                         ClampByte(float(ring * sb + c2.blue)));
}

void DrawFrameBorder(host::PictureBox& surface, const FrameOutline& o, std::int32_t r,
                     std::int32_t borderStyle, const ThreeDColors& colors,
                     std::int32_t borderColor1, std::int32_t borderColor2,
                     std::int32_t borderSize) {
    const gdi::HDC dc = surface.hDC();
    const auto ring = [&](std::int32_t colour, double left, double top, double right,
                          double bottom) {
        // The fore colour is set before each RoundRect, because the rectangle is drawn in the
        // surface's pen.
        surface.SetForeColor(gdi::OLE_COLOR(colour));
        gdi::RoundRect(dc, Pixel(left), Pixel(top), Pixel(right), Pixel(bottom), r, r);
    };
    const auto shadowRings = [&] {
        // The shadow grey is the channel average of the face and mid grey (125, 125, 125).
        const std::int32_t grey = std::int32_t(MixColors(colors.face, gdi::RGB(125, 125, 125)));
        // The four shadow rings run from 3 pixels outside the outline (i = -1) to on the outline
        // itself (i = 2), each 2 pixels wide.
        for (int i = -1; i <= 2; ++i) {
            surface.SetForeColor(gdi::OLE_COLOR(grey));
            surface.SetDrawWidth(2);
            gdi::RoundRect(dc, Pixel(o.x1 - 2 + i), Pixel(o.y1 - 2 + i), Pixel(o.x2 + 2 - i),
                           Pixel(o.y2 + 2 - i), r, r);
        }
    };
    const std::int32_t face = colors.face, light = colors.light, dark = colors.dark;

    // Styles 4 and 6 draw with this width. Styles 0, 1, 2, 3 and 5 change it first.
    surface.SetDrawWidth(1);
    switch (borderStyle) {
        case 0: {
            shadowRings();
            const FrameChannels c = ChannelsOf(face);
            const float shade = float(BorderShade(face));
            const std::int32_t shaded = std::int32_t(
                RgbOfChannels(ClampByte(float(c.red) + shade), ClampByte(float(c.green) + shade),
                              ClampByte(float(c.blue) + shade)));
            // The wide shaded ring goes down first, so the thin face, light and dark rings are
            // drawn over it.
            surface.SetDrawWidth(2);
            ring(shaded, o.x1 + 1, o.y1 + 1, o.x2 - 1, o.y2 - 1);
            surface.SetDrawWidth(1);
            ring(face, o.x1, o.y1, o.x2 - 1, o.y2 - 1);
            ring(light, o.x1 + 1, o.y1 + 1, o.x2 - 1, o.y2 - 1);
            ring(dark, o.x1 + 2, o.y1 + 2, o.x2, o.y2);
            break;
        }
        case 1:
            shadowRings();
            surface.SetDrawWidth(2);
            ring(face, o.x1, o.y1, o.x2 - 1, o.y2 - 1);
            ring(light, o.x1 + 2, o.y1 + 2, o.x2 + 1, o.y2 + 1);
            ring(dark, o.x1 + 1, o.y1 + 1, o.x2, o.y2);
            break;
        case 2:
            shadowRings();
            surface.SetDrawWidth(2);
            ring(face, o.x1, o.y1, o.x2 - 1, o.y2 - 1);
            ring(light, o.x1 + 2, o.y1 + 2, o.x2 + 1, o.y2 + 1);
            ring(dark, o.x1 + 2, o.y1 + 2, o.x2 + 3, o.y2 + 3);
            break;
        case 3:
            shadowRings();
            surface.SetDrawWidth(2);
            ring(face, o.x1, o.y1, o.x2 - 1, o.y2 - 1);
            ring(light, o.x1 + 1, o.y1 + 1, o.x2 - 1, o.y2 - 1);
            ring(dark, o.x1 + 1, o.y1 + 1, o.x2, o.y2);
            break;
        case 4:
            ring(face, o.x1, o.y1, o.x2, o.y2);
            break;
        case 5: {
            shadowRings();
            surface.SetDrawWidth(2);
            // From the inside out: ring b in BorderColor1, ring 0 in BorderColor2. A stored
            // size of 0 draws as 1; a negative one draws no gradient ring.
            const std::int32_t b = borderSize == 0 ? 1 : borderSize;
            for (std::int32_t i = b; i >= 0; --i) {
                // A skipped ring keeps its index, so the rings that are drawn still get their own
                // step of the gradient.
                if (ringMissesSurface(surface, o.x1 + i, o.y1 + i, o.x2 - i, o.y2 - i, r)) continue;
                ring(std::int32_t(GradientRingColor(borderColor1, borderColor2, b, i)), o.x1 + i,
                     o.y1 + i, o.x2 - i, o.y2 - i);
            }
            break;
        }
        case 6:
            // Style 6 draws a BorderColor2 ring on the outline and a face ring 2 pixels inside it,
            // with no shadow rings.
            ring(borderColor2, o.x1, o.y1, o.x2, o.y2);
            ring(face, o.x1 + 2, o.y1 + 2, o.x2 - 2, o.y2 - 2);
            break;
        default:
            break;
    }
}

}  // namespace zx::controls
