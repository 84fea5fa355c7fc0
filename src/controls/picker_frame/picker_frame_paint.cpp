// The frame's full repaint: clear, gradient, caption decoration and text, border. The border
// rectangle is the surface less one pixel on the right and bottom, collapsed onto one edge or
// pushed out past two by BorderSides; caption style 4 (group box) lowers its top through the
// middle of the caption line and draws the border before the caption, every other style after.
//
// Where a fractional value becomes a pixel, rectangle coordinate or corner size it goes to the
// nearest whole number, halves to even.
#include <cstdint>
#include <string>

#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "drawing/color_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

using host::RoundToInt32;

// The working values of one repaint.
struct FrameGeometry {
    double W = 0, H = 0;
    std::int32_t b = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double cornerW = 0, cornerH = 0;
    ColorValue light = 0, face = 0, dark = 0, lineColour = 0;
    gdi::UINT format = 0;
    double h = 0, T3 = 0, T4 = 0;
};

// The border rectangle by BorderSides: 1..4 collapse it onto one edge (only that side's outline
// shows), 5..10 push two edges 5 x b pixels out of sight.
void applyBorderSides(std::int32_t sides, FrameGeometry& g) {
    const double b5 = 5.0 * g.b;
    switch (sides) {
        case 1:
            g.Bottom = 0;
            break;
        case 2:
            g.Top = g.Bottom;
            break;
        case 3:
            g.Right = 0;
            break;
        case 4:
            g.Left = g.Right;
            break;
        case 5:
            g.Left -= b5, g.Right += b5;
            break;
        case 6:
            g.Top -= b5, g.Bottom += b5;
            break;
        case 7:
            g.Right += b5, g.Bottom += b5;
            break;
        case 8:
            g.Left -= b5, g.Bottom += b5;
            break;
        case 9:
            g.Top -= b5, g.Right += b5;
            break;
        case 10:
            g.Left -= b5, g.Top -= b5;
            break;
        default:
            break;
    }
}

gdi::UINT formatOf(std::int32_t alignment) {
    switch (alignment) {
        case 0:
            return gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_WORDBREAK;
        case 1:
            return gdi::DT_RIGHT | gdi::DT_VCENTER | gdi::DT_WORDBREAK;
        case 2:
            return gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_WORDBREAK;
        default:
            return 0;
    }
}

// The left end of a centred tab or gap: half of what the caption with four spaces leaves.
std::int32_t centredLeft(const FrameGeometry& g) {
    return RoundToInt32(g.W - g.T4) / 2;
}

}  // namespace

void NimbiFrameNCP::PaintFrame() {
    host::UserControl& s = Surface();
    const gdi::HDC dc = s.hDC();
    FrameGeometry g;
    g.W = s.ScaleWidth();
    g.H = s.ScaleHeight();
    g.b = f_.BorderSize;

    s.Cls();
    g.Right = g.W - 1;
    g.Bottom = g.H - 1;
    applyBorderSides(f_.BorderSides, g);
    if (f_.RoundBorder) {
        g.cornerW = g.W / 500 * f_.RoundSize;
        g.cornerH = g.H / 500 * f_.RoundSize;
    }
    if (f_.UseCustomColor) {
        const ColorValue c = drawing::TranslateOleColor(f_.BorderColor);
        g.light = drawing::ShiftColor(c, 55);
        g.face = c;
        g.dark = drawing::ShiftColor(c, -55);
        g.lineColour = g.face;
    } else {
        g.light = ColorValue(gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT));
        g.face = ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE));
        g.dark = ColorValue(gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
        g.lineColour = g.dark;
    }
    if (f_.GradientFill)
        PaintGradient(drawing::TranslateOleColor(f_.GradientColor1),
                      drawing::TranslateOleColor(f_.GradientColor2), f_.GradientType);
    g.format = formatOf(f_.Alignment);

    // One outline of the border, in the surface's pen of `colour`.
    const auto outline = [&](ColorValue colour, double l, double t, double r, double bottom) {
        s.SetForeColor(gdi::OLE_COLOR(colour));
        gdi::RoundRect(dc, RoundToInt32(l), RoundToInt32(t), RoundToInt32(r), RoundToInt32(bottom),
                       RoundToInt32(g.cornerW), RoundToInt32(g.cornerH));
    };
    const auto border = [&] {
        if (!f_.ShowBorder) return;
        // A border size below 1 would ask for a pen of no width: it draws one pixel wide.
        s.SetDrawWidth(g.b < 1 ? 1 : g.b);
        const double L = g.Left, T = g.Top, R = g.Right, B = g.Bottom;
        switch (f_.BorderStyle) {
            case 0:
                outline(g.face, L, T, R - 1, B - 1);
                outline(g.light, L + 1, T + 1, R - 1, B - 1);
                outline(g.dark, L + 1, T + 1, R, B);
                break;
            case 1:
                outline(g.face, L, T, R - 1, B - 1);
                outline(g.light, L + 2, T + 2, R + 1, B + 1);
                outline(g.dark, L + 1, T + 1, R, B);
                break;
            case 2:
                outline(g.face, L, T, R - 1, B - 1);
                outline(g.light, L + 2, T + 2, R + 1, B + 1);
                outline(g.dark, L + 2, T + 2, R + 3, B + 3);
                break;
            case 3:
                outline(g.face, L, T, R - 1, B - 1);
                outline(g.dark, L + 1, T + 1, R, B);
                break;
            case 4:
                outline(g.face, L, T, R + 1, B + 1);
                break;
            case 5:
                // A ring from the outermost, each channel 10 x b darker, in to lineColour.
                for (std::int32_t i = g.b; i >= 0; --i)
                    outline(drawing::ShiftColor(g.lineColour, 10 * (i - g.b)), L + i, T + i, R - i,
                            B - i);
                break;
            default:
                break;
        }
    };
    const auto captionText = [&] {
        const std::string& caption = f_.Caption;
        if (f_.CaptionShadow) {
            s.SetForeColor(gdi::OLE_COLOR(f_.CaptionShadowColor));
            gdi::RECT r{g.b + 7, g.b + 3, RoundToInt32(g.W - g.b - 5), RoundToInt32(g.b + 3 + g.h)};
            gdi::DrawText(dc, caption, &r, g.format);
        }
        s.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
        gdi::RECT r{g.b + 6, g.b + 2, RoundToInt32(g.W - g.b - 6), RoundToInt32(g.b + 2 + g.h)};
        gdi::DrawText(dc, caption, &r, g.format);
    };
    // The band the caption sits in, down to the line below the text.
    const auto box = [&](double x1, double x2, ColorValue colour) {
        s.Line(float(x1), 0, float(x2), float(g.h + g.b + 2), gdi::OLE_COLOR(colour),
               host::LineForm::FilledBox);
    };
    const auto rule = [&](double y, ColorValue colour) {
        s.Line(0, float(y), float(g.W), float(y), gdi::OLE_COLOR(colour));
    };

    if (!f_.CaptionShow) {
        border();
        s.Refresh();
        return;
    }
    g.h = s.TextHeight(f_.Caption);
    g.T3 = s.TextWidth(f_.Caption + "   ");
    g.T4 = s.TextWidth(f_.Caption + "    ");
    const double W = g.W, b = g.b, h = g.h, T3 = g.T3;
    switch (f_.CaptionStyle) {
        case 1:
            rule(h + b + 2, g.dark);
            rule(h + b + 3, g.light);
            break;
        case 2:
            box(0, W, g.lineColour);
            rule(h + b + 3, g.light);
            break;
        case 3: {
            // A slanted tab: a box behind the caption, a strip along the top, and a slope of one
            // line per row that narrows from D pixels at the top to none at row D.
            const double D = h + b + 3;
            const auto strip = [&](double right) {
                s.Line(0, 0, float(right), float(b + 2), gdi::OLE_COLOR(g.lineColour),
                       host::LineForm::FilledBox);
            };
            const auto row = [&](double y, double x1, double x2) {
                s.Line(float(x1), float(y), float(x2), float(y), gdi::OLE_COLOR(g.lineColour));
            };
            switch (f_.Alignment) {
                case 0:
                    box(0, T3, g.lineColour);
                    strip(W - 2 * b);
                    for (double y = 0; y <= D; ++y)
                        row(y, T3, T3 + (D - y));
                    break;
                case 1:
                    box(W - T3, W, g.lineColour);
                    strip(W - 2 * b);
                    for (double y = 0; y <= D; ++y)
                        row(y, W - T3 - (D - y), W - T3);
                    break;
                case 2: {
                    const double xl = centredLeft(g), xr = xl + T3;
                    box(xl, xr, g.lineColour);
                    strip(W - 3 * b);
                    for (double y = 0; y <= D; ++y)
                        row(y, xl - (D - y), xr + (D - y));
                    break;
                }
                default:
                    break;
            }
            break;
        }
        case 4:
            // A group box: the top edge runs through the middle of the caption line, and a gap
            // in the back colour opens it behind the caption text.
            g.Top += h / 2 + b + 2;
            border();
            switch (f_.Alignment) {
                case 0:
                    box(b + 4, b + T3, ColorValue(s.BackColor()));
                    break;
                case 1:
                    box(W - T3, W - 6, ColorValue(s.BackColor()));
                    break;
                case 2: {
                    const double xl = centredLeft(g);
                    box(xl + 3, xl + T3, ColorValue(s.BackColor()));
                    break;
                }
                default:
                    break;
            }
            captionText();
            s.Refresh();
            return;
        default:
            break;
    }
    captionText();
    border();
    s.Refresh();
}

}  // namespace zx::controls
