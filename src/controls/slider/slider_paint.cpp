// Painting the four parts: the drawn mode from three colours (gradients, bevels, arrows) and
// the skinned mode from the slices of a skin picture.
#include <algorithm>
#include <cmath>

#include "controls/slider/nimbi_scroller_v.h"
#include "controls/slider/slider_skins.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"

namespace zx::controls {

namespace {

using host::RoundHalfEven;

// A colour with k added to each of red, green and blue, each capped at 255.
gdi::COLORREF Plus(gdi::COLORREF c, int k) {
    auto ch = [k](int v) { return std::min(255, v + k); };
    return gdi::RGB(ch(gdi::GetRValue(c)), ch(gdi::GetGValue(c)), ch(gdi::GetBValue(c)));
}

// The three colour channels, red first.
std::array<double, 3> Channels(gdi::COLORREF c) {
    return {double(gdi::GetRValue(c)), double(gdi::GetGValue(c)), double(gdi::GetBValue(c))};
}

gdi::COLORREF FromChannels(const std::array<double, 3>& c) {
    auto ch = [](double v) { return int(std::clamp(RoundHalfEven(v), 0.0, 255.0)); };
    return gdi::RGB(ch(c[0]), ch(c[1]), ch(c[2]));
}

// Per channel: |c2 - c1| / e, negated when c2 < c1. A part with no extent has no step.
std::array<double, 3> LinearSteps(gdi::COLORREF colour1, gdi::COLORREF colour2, double e) {
    const auto c1 = Channels(colour1), c2 = Channels(colour2);
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i) {
        const double step = e > 0 ? std::fabs(c2[i] - c1[i]) / e : 0.0;
        s[i] = c2[i] < c1[i] ? -step : step;
    }
    return s;
}

gdi::COLORREF Along(gdi::COLORREF colour1, const std::array<double, 3>& s, double t) {
    const auto c1 = Channels(colour1);
    return FromChannels({c1[0] + t * s[0], c1[1] + t * s[1], c1[2] + t * s[2]});
}

// The stripe index of row (or column) v of n: (v * n / 2) mod n, both taken to whole numbers.
double Stripe(double v, double n) {
    const double a = RoundHalfEven(v * n / 2), b = RoundHalfEven(n);
    return b != 0 ? std::fmod(a, b) : 0.0;
}

}  // namespace

void NimbiScrollerV::FillGradient(host::PictureBox& part, gdi::COLORREF colour1,
                                  gdi::COLORREF colour2, std::int32_t mode) {
    const double w = part.ScaleWidth(), h = part.ScaleHeight();
    part.SetFillStyle(host::vbFSTransparent);
    switch (mode) {
        case 0: {
            const auto s = LinearSteps(colour1, colour2, w);
            for (double x = 0; x <= w; ++x)
                part.Line(float(x), 0, float(x), float(h), Along(colour1, s, x));
            break;
        }
        case 1: {
            const auto s = LinearSteps(colour1, colour2, h);
            for (double y = 0; y <= h; ++y)
                part.Line(0, float(y), float(w), float(y), Along(colour1, s, y));
            break;
        }
        case 2: {
            // Rings from the outside in, each a filled circle over the last, so the centre
            // shows colour1 and colour2 comes about half way out.
            const double R = std::max(w, h);
            const auto c1 = Channels(colour1), c2 = Channels(colour2);
            std::array<double, 3> s{};
            for (int i = 0; i < 3; ++i) {
                const double step = R > 0 ? 2 * std::fabs(c1[i] - c2[i] - 2) / R : 0.0;
                s[i] = c2[i] < c1[i] ? -step : step;
            }
            const float cx = float(int(w) / 2), cy = float(int(h) / 2);
            for (double r = R; r >= 0; --r) {
                std::array<double, 3> c{};
                for (int i = 0; i < 3; ++i)
                    c[i] = RoundHalfEven(ClampByte(c1[i] + r * s[i]));
                const gdi::COLORREF colour = FromChannels(c);
                part.SetFillStyle(host::vbFSSolid);
                part.SetFillColor(colour);
                part.Circle(cx, cy, float(r), colour);
            }
            break;
        }
        case 3: {
            const auto s = LinearSteps(colour1, colour2, h);
            for (double y = 0; y <= h; ++y)
                part.Line(0, float(y), float(w), float(y), Along(colour1, s, Stripe(y, h)));
            break;
        }
        case 4: {
            const auto s = LinearSteps(colour1, colour2, w);
            for (double x = 0; x <= w; ++x)
                part.Line(float(x), 0, float(x), float(h), Along(colour1, s, Stripe(x, w)));
            break;
        }
        default:
            break;
    }
    part.SetFillStyle(host::vbFSTransparent);
}

namespace {

// The two bevel lines of an arrow box: light along the top and left, darker along the bottom
// and right.
void Bevel(host::PictureBox& box, gdi::COLORREF c1) {
    const float w = box.ScaleWidth(), h = box.ScaleHeight();
    box.Line(w, 0, 0, 0, Plus(c1, 100));
    box.Line(0, h, Plus(c1, 100));
    box.Line(0, h - 1, w - 1, h - 1, Plus(c1, 20));
    box.Line(w - 1, 0, Plus(c1, 20));
}

// An arrow of rows i = 0, 1, ... while i <= n, row i 2i + 1 pixels wide around the box's middle
// column; `tipY` is the row of the tip and `down` the direction the rows grow in.
void Arrow(host::PictureBox& box, double n, int tipY, int down, gdi::COLORREF colour) {
    const int mid = int(box.ScaleWidth()) / 2;
    for (int i = 0; i <= n; ++i) {
        const float y = float(tipY + down * i);
        // The line's end pixel is left out, so it runs one past the last column it colours.
        box.Line(float(mid - i), y, float(mid + i + 1), y, colour);
    }
}

}  // namespace

void NimbiScrollerV::paintDrawn() {
    const gdi::COLORREF C1 = gdi::COLORREF(f_.BarColor1) & 0xFFFFFF;
    const gdi::COLORREF C2 = gdi::COLORREF(f_.BarColor2) & 0xFFFFFF;
    const gdi::COLORREF C3 = gdi::COLORREF(f_.BarColor3) & 0xFFFFFF;
    const double n = std::min(5.0, double(Surface().ScaleWidth()) / 5 + 1);

    host::PictureBox& back = Part(ScrollerPartId::Back).Box();
    {
        const float W = back.ScaleWidth(), H = back.ScaleHeight();
        FillGradient(back, Plus(C1, 30), Plus(C2, 30), 0);
        back.Line(0, 0, W - 1, H - 1, C1, host::LineForm::Box);
        const float U = float(Part(ScrollerPartId::Box1).Height());
        const float D = float(downTop());
        back.Line(0, U + 1, W, U + 1, Plus(C1, 10));
        back.Line(0, D - 1, W, D - 1, Plus(C1, 10));
    }

    host::PictureBox& up = Part(ScrollerPartId::Box1).Box();
    FillGradient(up, Plus(C2, 50), Plus(C1, 30), 2);
    Bevel(up, C1);
    Arrow(up, n, int(up.ScaleHeight()) / 4, 1, C3);

    host::PictureBox& down = Part(ScrollerPartId::Box2).Box();
    FillGradient(down, Plus(C2, 50), Plus(C1, 30), 2);
    Bevel(down, C1);
    Arrow(down, n, 3 * int(down.ScaleHeight()) / 4, -1, C3);

    host::PictureBox& bar = Part(ScrollerPartId::Bar).Box();
    const gdi::COLORREF light = Plus(C2, 50), dark = Plus(C1, 30);
    switch (f_.BarStyle) {
        case 0:
            FillGradient(bar, light, dark, 3);
            break;
        case 1:
            FillGradient(bar, light, dark, 4);
            break;
        case 2:
            FillGradient(bar, light, dark, 0);
            break;
        case 3:
            FillGradient(bar, light, dark, 1);
            break;
        case 4:
            FillGradient(bar, light, dark, 2);
            break;
        case 5:
            FillGradient(bar, dark, dark, 2);
            break;
        default:
            break;  // the thumb keeps its blue background
    }
    const float w = bar.ScaleWidth(), h = bar.ScaleHeight();
    // The right side falls one column outside the thumb, where the track's outline shows.
    bar.Line(0, 0, w, h - 1, C1, host::LineForm::Box);
    bar.Line(w, 0, 0, 0, Plus(C1, 100));
    bar.Line(0, h, Plus(C1, 100));
}

void NimbiScrollerV::loadSkin(std::int32_t style) {
    // A skin number outside the eight draws the nearest one.
    const std::int32_t clamped = std::clamp<std::int32_t>(style, 0, kSliderSkinCount - 1);
    picDup_.SetPicture(skins_[std::size_t(clamped)]);
}

void NimbiScrollerV::paintSkinned() {
    loadSkin(f_.BarThemeStyle);
    const gdi::HDC skin = picDup_.hDC();
    auto stretch = [&](ScrollerPartId id, SkinSlice slice) {
        host::PictureBox& box = Part(id).Box();
        gdi::SetStretchBltMode(box.hDC(), gdi::COLORONCOLOR);
        gdi::StretchBlt(box.hDC(), 0, 0, int(box.ScaleWidth()), int(box.ScaleHeight()), skin, 0,
                        slice.top, kSkinSliceWidth, slice.height, gdi::SRCCOPY);
    };
    stretch(ScrollerPartId::Back, kSkinTrack);
    stretch(ScrollerPartId::Box1, kSkinUpBox);
    stretch(ScrollerPartId::Box2, kSkinDownBox);

    host::PictureBox& bar = Part(ScrollerPartId::Bar).Box();
    const gdi::HDC dc = bar.hDC();
    const int h = int(bar.ScaleHeight());
    auto copy = [&](int y, SkinSlice slice) {
        gdi::BitBlt(dc, 0, y, kSkinSliceWidth, slice.height, skin, 0, slice.top, gdi::SRCCOPY);
    };
    for (int r = 0; r <= h; ++r)
        copy(r, kSkinBody);
    copy(0, kSkinTopCap);
    copy(host::RoundToInt32(h / 2.0 - 5), kSkinGrip);
    copy(host::RoundToInt32(h - 10.0), kSkinBottomCap);
}

void NimbiScrollerV::PaintScroller() {
    for (auto& part : parts_)
        part->Box().Cls();
    if (f_.BarMode == 0)
        paintDrawn();
    else if (f_.BarMode == 1)
        paintSkinned();
    for (auto& part : parts_)
        part->Box().Refresh();
}

}  // namespace zx::controls
