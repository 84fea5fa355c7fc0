// Placing the four parts: the colour preset of the drawn mode, then the boxes, the thumb (its
// length from ValueLargeChange, its place from Value) and the track.
#include <array>

#include "controls/slider/nimbi_scroller_v.h"

namespace zx::controls {

namespace {

struct ColourPreset {
    std::int32_t BarColor1, BarColor2, BarColor3, BarStyle;
};

// BarColorStyle 0..9 of the drawn mode, as the program writes its colours (&HBBGGRR&).
constexpr std::array<ColourPreset, 10> kPresets{{
    {0xA38E86, 0xC9AFA5, 0xA38E86, 0},
    {0xC0C0C0, 0xFFFFFF, 0x000000, 4},
    {0x000000, 0x404040, 0xFFFFFF, 2},
    {0xFE8181, 0xFFC0B0, 0xFE8181, 1},
    {0x0080FF, 0x80C0FF, 0x0080FF, 3},
    {0xC00000, 0xF38838, 0xC00000, 4},
    {0xD3CFCB, 0xCDC1BE, 0xD3CFCB, 5},
    {0x0000C0, 0x0000FF, 0x0000C0, 2},
    {0x404080, 0x608CBD, 0x404080, 0},
    {0x008000, 0x004000, 0x004000, 4},
}};

constexpr double kDrawnBoxHeight = 15;
constexpr double kDrawnDownBoxHeight = 13;
constexpr double kDrawnThumbMinimum = 10;
constexpr double kSkinBoxSize = 17;
constexpr double kSkinThumbMinimum = 20;

}  // namespace

void NimbiScrollerV::applyPreset() {
    if (f_.BarColorStyle < 0 || f_.BarColorStyle > 9) return;
    const ColourPreset& p = kPresets[std::size_t(f_.BarColorStyle)];
    f_.BarColor1 = p.BarColor1;
    f_.BarColor2 = p.BarColor2;
    f_.BarColor3 = p.BarColor3;
    f_.BarStyle = p.BarStyle;
}

// A system colour becomes its current value; a colour the platform cannot translate stays.
void NimbiScrollerV::translateColours() {
    for (std::int32_t* colour : {&f_.BarColor1, &f_.BarColor2, &f_.BarColor3}) {
        gdi::COLORREF translated = 0;
        if (gdi::OleTranslateColor(gdi::OLE_COLOR(*colour), 0, &translated) == gdi::S_OK)
            *colour = std::int32_t(translated);
    }
}

double NimbiScrollerV::upEdge() const {
    const ScrollerPart& box = Part(ScrollerPartId::Box1);
    return box.Top() + box.Height();
}

double NimbiScrollerV::downTop() const {
    return Part(ScrollerPartId::Box2).Top();
}

void NimbiScrollerV::placeThumb(double left, double width, double minimum, int SH) {
    const double U = Part(ScrollerPartId::Box1).Height();
    const double B = controls::ThumbLength(ends(), SH, U, f_.ValueLargeChange, minimum);
    const double y =
        HoldOnTrack(ThumbTopForValue(ends(), SH, B, U, f_.Value), B, upEdge(), downTop());
    Part(ScrollerPartId::Bar).Move(left, y, width, B);
}

void NimbiScrollerV::placeDrawn(int SW, int SH) {
    Part(ScrollerPartId::Box1).Move(0, 0, SW - 1, kDrawnBoxHeight);
    Part(ScrollerPartId::Box2).Move(0, SH - kDrawnDownBoxHeight, SW - 1, kDrawnDownBoxHeight);
    placeThumb(1, SW - 2, kDrawnThumbMinimum, SH);
    Part(ScrollerPartId::Back).Move(0, 0, SW, SH);
}

// The down box is one row taller than its slice and reaches below the control.
void NimbiScrollerV::placeSkinned(int SH) {
    Part(ScrollerPartId::Box1).Move(0, 0, kSkinBoxSize, kSkinBoxSize);
    Part(ScrollerPartId::Box2).Move(0, SH - (kSkinBoxSize - 1), kSkinBoxSize, kSkinBoxSize);
    placeThumb(0, kSkinBoxSize, kSkinThumbMinimum, SH);
    Part(ScrollerPartId::Back).Move(0, 0, kSkinBoxSize, SH);
}

void NimbiScrollerV::ArrangeParts() {
    host::UserControl& surface = Surface();
    if (f_.BarMode == 0) {
        applyPreset();
        translateColours();
        placeDrawn(surface.PixelWidth(), surface.PixelHeight());
    } else if (f_.BarMode == 1) {
        // The host measures the control in its container's units; the resize this causes lays
        // the control out again (from inside this call) at the new width.
        host::ControlExtender& extender = Extender();
        extender.SetWidth(17.0f * extender.Container().UnitsPerPixel());
        placeSkinned(surface.PixelHeight());
    }
    PaintScroller();
}

}  // namespace zx::controls
