/*
 * Builds the caption and body fonts from a StdFont, measures text that may span several lines, and
 * draws the band under the caption for each CaptionStyle. A CaptionLayout holds sizes measured
 * beforehand; CentredTabStart and GroupBoxGap derive positions from it. DrawCaptionBand draws
 * lines, filled boxes and corner gradients on the surface, and styles 7 and 8 prepare the gradient
 * in pic first. The group-box style moves the top of the outline it is given, so a border drawn
 * afterwards from that outline starts lower.
 */
#include "controls/frame/frame_captions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/frame/frame_gradient.h"
#include "controls/frame/frame_layers.h"
#include "controls/frame/frame_pixels.h"
#include "platform/gdi/gdi.h"

namespace zx::controls {

namespace {

// The font heights divide twips by this figure to get pixels.
constexpr double kTwipsPerPixel = host::PictureBox::kTwipsPerPixel;
constexpr std::int32_t kWhite = 0xFFFFFF;

// The face name is copied to at most LF_FACESIZE - 1 characters, so a longer name is cut. A weight
// of 0 leaves the choice of weight to the font mapper.
gdi::LOGFONT logFontOf(const host::StdFont& font, gdi::LONG height, gdi::LONG width) {
    gdi::LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = font.Bold ? gdi::FW_BOLD : 0;
    lf.lfItalic = font.Italic ? 1 : 0;
    lf.lfUnderline = font.Underline ? 1 : 0;
    lf.lfStrikeOut = font.Strikethrough ? 1 : 0;
    lf.lfQuality = gdi::ANTIALIASED_QUALITY;
    std::strncpy(lf.lfFaceName, font.Name.c_str(), gdi::LF_FACESIZE - 1);
    return lf;
}

// Whole-number division of two rounded values, truncating toward zero.
gdi::LONG wholeDivide(double dividend, double divisor) {
    // Each operand is rounded before the integer division. For 8.25 points, the height gives -165
    // / 15 = -11.
    return gdi::LONG(Pixel(dividend) / Pixel(divisor));
}

template <typename Each>
void forEachLine(std::string_view text, Each&& each) {
    // Lines break at CR, LF or CRLF, and a CRLF pair counts as one break. Empty text yields one
    // empty line, and "a\r\n" yields "a" and then an empty line.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            each(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
}

}  // namespace

// Any alignment other than 0, 1 or 2 gets no flags at all.
gdi::UINT CaptionFlags(std::int32_t alignment) {
    switch (alignment) {
        case 0:
            return gdi::DT_WORDBREAK | gdi::DT_VCENTER;
        case 1:
            return gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_RIGHT;
        case 2:
            return gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_CENTER;
        default:
            return 0;
    }
}

gdi::LOGFONT CaptionLogFont(const host::StdFont& font) {
    // A size that is not finite counts as 0 points, which gives a height and width of 0.
    const double points = std::isfinite(font.Size) ? font.Size : 0.0;
    return logFontOf(font, Pixel(-20.0 * points / kTwipsPerPixel),
                     Pixel(-10.0 * points / kTwipsPerPixel));
}

gdi::LOGFONT BodyLogFont(const host::StdFont& font) {
    const double points = std::isfinite(font.Size) ? font.Size : 0.0;
    return logFontOf(font, wholeDivide(-20.0 * points, kTwipsPerPixel),
                     wholeDivide(-10.0 * points, kTwipsPerPixel));
}

TextSize MeasureText(gdi::HDC dc, std::string_view text) {
    gdi::TEXTMETRIC tm;
    // If the metrics cannot be read, the text measures 0 by 0.
    if (!gdi::GetTextMetrics(dc, &tm)) return {};
    TextSize size;
    int lines = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lines;
        gdi::SIZE extent;
        // A line whose extent fails adds nothing to the width but still counts toward the height.
        if (gdi::GetTextExtentPoint32(dc, line, &extent))
            size.width = std::max(size.width, double(extent.cx));
    });
    // For example, 3 lines with tmHeight 13 and leading 2 give a height of 45.
    size.height = double(lines) * double(tm.tmHeight + tm.tmExternalLeading);
    return size;
}

std::int32_t CentredTabStart(const CaptionLayout& layout) {
    // For example, sw 200 and tw4 61 give 139 / 2, which is 69.
    return Pixel(double(layout.sw) - layout.tw4) / 2;
}

std::optional<CaptionGap> GroupBoxGap(std::int32_t alignment, const CaptionLayout& l) {
    // The gap reaches down past the caption text and the border, 2 pixels below their sum.
    const double bottom = l.h + l.b + 2;
    switch (alignment) {
        case 0:
            // For the left alignment, the gap runs from 4 pixels inside the border to the end of
            // the caption plus its three spaces.
            return CaptionGap{double(l.b) + 4, l.b + l.tw3, bottom};
        case 2: {
            const double c = CentredTabStart(l);
            return CaptionGap{c + 3, c + l.tw3, bottom};
        }
        case 1:
            // For the right alignment, the gap runs from where the caption starts to 6 pixels
            // short of the right edge.
            return CaptionGap{l.sw - l.tw3, double(l.sw) - 6, bottom};
        default:
            return std::nullopt;
    }
}

void DrawCaptionGap(host::PictureBox& surface, const CaptionGap& gap, std::int32_t backColor) {
    // A filled box in BackColor from the top down covers the border behind the caption.
    surface.Line(float(gap.left), 0, float(gap.right), float(gap.bottom), gdi::OLE_COLOR(backColor),
                 host::LineForm::FilledBox);
}

void DrawCaptionBand(host::PictureBox& surface, host::PictureBox& pic, std::int32_t captionStyle,
                     std::int32_t alignment, const CaptionLayout& l, const CaptionColors& colors,
                     float gradientSize, FrameOutline& outline) {
    const float sw = float(l.sw);
    const double h = l.h, b = l.b;
    const auto line = [&](double x1, double y1, double x2, double y2, std::int32_t colour) {
        surface.Line(float(x1), float(y1), float(x2), float(y2), gdi::OLE_COLOR(colour));
    };
    const auto box = [&](double x1, double y1, double x2, double y2, std::int32_t colour) {
        surface.Line(float(x1), float(y1), float(x2), float(y2), gdi::OLE_COLOR(colour),
                     host::LineForm::FilledBox);
    };
    const auto corners = [&](gdi::HDC dc, double x, double y, double width, double height,
                             std::int32_t tl, std::int32_t tr, std::int32_t bl, std::int32_t br) {
        FillCornerGradient(dc, Pixel(x), Pixel(y), Pixel(width), Pixel(height), tl, tr, bl, br,
                           gradientSize);
    };
    const std::int32_t c1 = colors.border1, c2 = colors.border2;

    switch (captionStyle) {
        case 1:
            // A dark line with a light line one row below it gives the etched look.
            line(0, h + b + 2, sw, h + b + 2, colors.dark);
            line(0, h + b + 3, sw, h + b + 3, colors.light);
            break;
        case 2:
            box(0, 0, sw, h + b + 2, colors.band);
            line(0, h + b + 3, sw, h + b + 3, colors.light);
            break;
        case 3: {
            // The overhang d shrinks by a pixel a row, from h + b + 3 at the top.
            const auto overhang = [&](double i) { return h + b + 3 - i; };
            // Rows below the surface (and its pen) draw nothing; a border loaded far past its
            // range would otherwise send thousands of them.
            const double lastRow = double(surface.ScaleHeight()) + surface.DrawWidth();
            const auto bound = [&](double limit) { return std::min(limit, lastRow); };
            const double tw3 = l.tw3;
            if (alignment == 0) {
                // The left tab is a solid box up to the end of the caption, with the slant running
                // to its right.
                box(0, 0, tw3, h + b, colors.band);
                for (double i = 0; i <= bound(h + b + 1); ++i)
                    line(tw3, i, tw3 + overhang(i), i, colors.band);
            } else if (alignment == 2) {
                const double c = CentredTabStart(l);
                for (double i = 0; i <= bound(h + b + 1); ++i)
                    line(c - overhang(i), i, c + tw3 + overhang(i), i, colors.band);
            } else if (alignment == 1) {
                box(sw - tw3, 0, sw, h + b + 2, colors.band);
                // The right tab's slant runs two rows further than the other alignments' (to h + b
                // + 3).
                for (double i = 0; i <= bound(h + b + 3); ++i)
                    line(sw - tw3 - overhang(i), i, sw - tw3, i, colors.band);
            }
            break;
        }
        case 4:
            // The border's top runs through the middle of the caption line, broken behind it.
            outline.y1 += h / 2 + b + 2;
            if (const auto gap = GroupBoxGap(alignment, l))
                DrawCaptionGap(surface, *gap, colors.back);
            break;
        case 5:
            // The corner order is top-left, top-right, bottom-left, bottom-right. Style 5
            // therefore shades from left to right, and style 6 below shades from top to bottom.
            corners(surface.hDC(), 0, 0, sw, h + b + 3, c1, c2, c1, c2);
            break;
        case 6:
            corners(surface.hDC(), 0, 0, sw, h + b + 3, c1, c1, c2, c2);
            break;
        case 7:
        case 8: {
            // The gradient is drawn into pic first, then stretched and blended onto the surface at
            // 150 in the straight-alpha mode, so the frame behind shows through.
            if (captionStyle == 7)
                corners(pic.hDC(), b, b, sw - b, b + h + 3, c1, c2, c1, c2);
            else
                corners(pic.hDC(), b, b, sw - b, b + h + 3, c1, c1, c2, c2);
            gdi::SetStretchBltMode(surface.hDC(), gdi::HALFTONE);
            const std::int32_t x = Pixel(b), w = Pixel(sw - b), bh = Pixel(b + h + 3);
            BlendImage(surface.hDC(), x, x, w, bh, pic.hDC(), x, x, w, bh, 150, 0);
            break;
        }
        case 9:
            // The glass look runs white into BorderColor2 on the top half, then from BorderColor1
            // into BorderColor2 below it.
            corners(surface.hDC(), b, b, sw - b, h / 2 + b + 3, kWhite, kWhite, c2, c2);
            corners(surface.hDC(), b, b + h / 2 + 3, sw - b, h / 2 + 1, c1, c1, c2, c2);
            break;
        default:
            break;
    }
}

}  // namespace zx::controls
