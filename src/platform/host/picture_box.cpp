/*
 * Implements the picture box on a memory DC whose selected bitmap is the persistent image. The
 * constructor selects that bitmap with a pen, brush and font built from the drawing state, and the
 * fore colour, fill, width, style and font setters rebuild and reselect the object they affect.
 * Drawing methods round float coordinates to pixels and draw through the DC, using temporary pens
 * and brushes only inside scoped selections. They then move the current point and call the
 * invalidator. Clearing fills the back colour and renders the background picture, and resizing
 * copies the old content into a new bitmap; composeFrame copies the image into a 32-bit DIB for a
 * window to show.
 */
#include "platform/host/picture_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/pixels32.h"
#include "platform/gdi/text.h"
#include "platform/host/rounding.h"
#include "platform/picture/picture.h"

namespace zx::host {

using namespace gdi;

namespace {

// Large enough for any control or export. A box whose sides together pass the platform's limit
// on pictures (gdi::kMaxPicturePixels) cannot be had, as when memory runs out: a new box is then
// one pixel and a resized one keeps its size.
constexpr int kMaxSide = 16384;

// Rounds to the nearest pixel and keeps the side within 1..kMaxSide: 0.4 rounds to 0 and is raised
// to 1, while 20000 is cut to 16384.
int clampSide(double pixels) {
    return std::clamp(RoundToInt32(pixels), 1, kMaxSide);
}

int px(float v) {
    return RoundToInt32(v);
}

// HIMETRIC is hundredths of a millimetre, 2540 to the inch; at 96 pixels per inch, 2646 HIMETRIC
// gives 2646 * 96 / 2540 = 100.006, which rounds to 100 pixels.
std::int32_t himetricToPixels(std::int32_t himetric) {
    return RoundToInt32(double(himetric) * 96.0 / 2540.0);
}

// FillRect takes the brush as an argument, so the brush need not be selected and lives only for
// this fill.
void fillSolid(HDC dc, const RECT& area, COLORREF color) {
    const OwnedObject brush(CreateSolidBrush(color));
    FillRect(dc, &area, HBRUSH(brush.get()));
}

}  // namespace

// Both sides go through clampSide before the bitmap is made, so a zero or negative request still
// gets a one-pixel box.
PictureBox::PictureBox(int widthPixels, int heightPixels)
    : dc_(CreateCompatibleDC(0)), width_(clampSide(widthPixels)), height_(clampSide(heightPixels)) {
    image_ = CreateCompatibleBitmap(dc_.get(), width_, height_);
    if (!image_) {
        // Out of memory: a box of one pixel still behaves, and never draws on the DC's stock
        // bitmap.
        width_ = height_ = 1;
        image_ = CreateCompatibleBitmap(dc_.get(), 1, 1);
    }
    // The DC's original bitmap is kept when the image replaces it.
    stockBitmap_ = SelectObject(dc_.get(), image_);
    // With a transparent background mode, text drawn on hDC leaves the pixels between and around
    // glyphs as they were.
    SetBkMode(dc_.get(), TRANSPARENT);
    SetTextColor(dc_.get(), colorOf(foreColor_));
    selectPen();
    selectBrush();
    selectFont();
    // The invalidator is still empty at this point, so this first clear notifies nobody.
    clearImage();
}

PictureBox::~PictureBox() {
    // The DC goes first so that nothing of ours is still selected when it is deleted.
    dc_.reset();
    if (image_) DeleteObject(image_);
}

// A system colour that OleTranslateColor cannot map becomes black rather than an arbitrary
// COLORREF.
COLORREF PictureBox::colorOf(OLE_COLOR color) const {
    COLORREF rgb = 0;
    if (OleTranslateColor(color, 0, &rgb) != S_OK) return RGB(0, 0, 0);
    return rgb;
}

// The new pen is selected before the move releases the old one held in pen_, so the DC never holds
// a deleted pen; selectBrush and selectFont keep the same order.
void PictureBox::selectPen() {
    OwnedObject fresh(CreatePen(penStyle(), drawWidth_, colorOf(foreColor_)));
    SelectObject(dc_.get(), fresh.get());
    pen_ = std::move(fresh);
}

void PictureBox::selectBrush() {
    if (fillStyle_ == vbFSSolid) {
        OwnedObject fresh(CreateSolidBrush(colorOf(fillColor_)));
        SelectObject(dc_.get(), fresh.get());
        brush_ = std::move(fresh);
    } else {
        // The stock null brush must not be owned, so brush_ is emptied instead of holding it.
        SelectObject(dc_.get(), GetStockObject(NULL_BRUSH));
        brush_.reset();
    }
}

// Points become pixels at 96 per inch: 8.25 pt gives 8.25 * 96 / 72 = 11, and the negative height
// asks for an 11-pixel character height rather than cell height.
LOGFONT StdFontToLogFont(const StdFont& font) {
    LOGFONT lf;
    lf.lfHeight = -RoundToInt32(double(font.Size) * 96.0 / 72.0);
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic ? 1 : 0;
    lf.lfUnderline = font.Underline ? 1 : 0;
    lf.lfStrikeOut = font.Strikethrough ? 1 : 0;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::strncpy(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE - 1);
    return lf;
}

void PictureBox::selectFont() {
    const LOGFONT lf = StdFontToLogFont(font_);
    OwnedObject fresh(CreateFontIndirect(&lf));
    SelectObject(dc_.get(), fresh.get());
    hfont_ = std::move(fresh);
}

// The picture is drawn at its own pixel size; the source starts at its top (y = Height, since
// HIMETRIC y counts from the bottom) with a negative source height, so it comes out upright.
void PictureBox::clearImage() {
    fillSolid(dc_.get(), RECT{0, 0, width_, height_}, colorOf(backColor_));
    if (picture_) {
        picture_->Render(dc_.get(), 0, 0, himetricToPixels(picture_->Width()),
                         himetricToPixels(picture_->Height()), 0, picture_->Height(),
                         picture_->Width(), -picture_->Height());
    }
    askForRepaint();
}

// ---- size ------------------------------------------------------------------------------------

void PictureBox::SetWidth(float twips) {
    // Twips become pixels at 15 per pixel: 1500 twips is 100 pixels, and the height is left as it
    // is.
    Resize(clampSide(twips / kTwipsPerPixel), height_);
}

void PictureBox::SetHeight(float twips) {
    Resize(width_, clampSide(twips / kTwipsPerPixel));
}

// Both sides are clamped; an unchanged size does nothing, and if the new bitmap cannot be made the
// box keeps its old size and image.
void PictureBox::Resize(int widthPixels, int heightPixels) {
    const int w = clampSide(widthPixels), h = clampSide(heightPixels);
    if (w == width_ && h == height_) return;
    OwnedObject fresh(CreateCompatibleBitmap(dc_.get(), w, h));
    if (!fresh) return;
    {
        // A scratch DC holds the new bitmap while the old one is still selected in dc_. It is
        // filled with the back colour and the overlapping top-left part is copied in: going from
        // 100x50 to 80x70 copies 80x50 and leaves an 80x20 strip in the back colour.
        const OwnedDC scratch(CreateCompatibleDC(dc_.get()));
        const Selection into(scratch.get(), fresh.get());
        fillSolid(scratch.get(), RECT{0, 0, w, h}, colorOf(backColor_));
        BitBlt(scratch.get(), 0, 0, std::min(w, width_), std::min(h, height_), dc_.get(), 0, 0,
               SRCCOPY);
    }
    // The scratch DC has released the new bitmap at the end of the block, so it can now take the
    // old one's place in dc_ before the old one is deleted.
    SelectObject(dc_.get(), fresh.get());
    DeleteObject(image_);
    // Ownership passes from fresh to image_, which the destructor deletes.
    image_ = HBITMAP(fresh.release());
    width_ = w;
    height_ = h;
    askForRepaint();
}

// ---- drawing state ---------------------------------------------------------------------------

void PictureBox::SetBackColor(OLE_COLOR color) {
    backColor_ = color;
    clearImage();
}

// Text colour and pen follow the fore colour; the fill brush keeps FillColor.
void PictureBox::SetForeColor(OLE_COLOR color) {
    foreColor_ = color;
    SetTextColor(dc_.get(), colorOf(color));
    selectPen();
}

void PictureBox::SetFillColor(OLE_COLOR color) {
    fillColor_ = color;
    selectBrush();
}

void PictureBox::SetFillStyle(int style) {
    if (style != vbFSSolid && style != vbFSTransparent) return;
    fillStyle_ = style;
    selectBrush();
}

void PictureBox::SetDrawWidth(int width) {
    drawWidth_ = std::clamp(width, 1, kMaxPenWidth);
    selectPen();
}

void PictureBox::SetDrawStyle(int style) {
    if (style != vbSolid && style != vbDot) return;
    drawStyle_ = style;
    selectPen();
}

void PictureBox::SetFont(const StdFont& font) {
    font_ = font;
    selectFont();
}

void PictureBox::SetPicture(std::shared_ptr<const picture::Picture> picture) {
    picture_ = std::move(picture);
    // Fitting runs before clearing, so the clear fills the new size and draws the new picture.
    fitToPicture();
    clearImage();
}

void PictureBox::SetAutoSize(bool on) {
    autoSize_ = on;
    // Switching on with a picture fits and clears at once; switching off, or on without a picture,
    // only records the flag.
    if (!on || !picture_) return;
    fitToPicture();
    clearImage();
}

void PictureBox::fitToPicture() {
    if (!autoSize_ || !picture_) return;
    // Resize clamps these like any other size, so a huge picture still gives at most kMaxSide
    // pixels a side.
    const std::int32_t w = himetricToPixels(picture_->Width());
    const std::int32_t h = himetricToPixels(picture_->Height());
    // A picture without pixels (an empty one) has nothing to fit.
    if (w <= 0 || h <= 0) return;
    Resize(w, h);
}

// ---- methods ---------------------------------------------------------------------------------

void PictureBox::Cls() {
    // The current point resets after the clear, whatever the last figure left it at.
    clearImage();
    currentX_ = currentY_ = 0;
}

void PictureBox::Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> color,
                      LineForm form) {
    // The corners are rounded once. Line and Box draw with a temporary pen in the requested colour
    // inside their own block, so pen_ in ForeColor stays the DC's pen afterwards. FilledBox fills
    // without any pen.
    const HDC dc = dc_.get();
    const COLORREF c = colorOf(color.value_or(foreColor_));
    const int ax = px(x1), ay = px(y1), bx = px(x2), by = px(y2);
    // The box forms take in the row and column of both corners.
    const RECT box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1};
    switch (form) {
        case LineForm::Line: {
            const OwnedObject pen(CreatePen(penStyle(), drawWidth_, c));
            const Selection withPen(dc, pen.get());
            MoveToEx(dc, ax, ay, nullptr);
            LineTo(dc, bx, by);
            break;
        }
        case LineForm::Box: {
            const OwnedObject pen(CreatePen(penStyle(), drawWidth_, c));
            const Selection withPen(dc, pen.get());
            const Selection withBrush(dc, brush_ ? brush_.get() : GetStockObject(NULL_BRUSH));
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
            break;
        }
        case LineForm::FilledBox:
            fillSolid(dc, box, c);
            break;
    }
    // The current point keeps the unrounded floats, not the rounded pixels.
    currentX_ = x2;
    currentY_ = y2;
    askForRepaint();
}

void PictureBox::Line(float x2, float y2, std::optional<OLE_COLOR> color, LineForm form) {
    Line(currentX_, currentY_, x2, y2, color, form);
}

void PictureBox::Circle(float x, float y, float radius, std::optional<OLE_COLOR> color,
                        std::optional<float> start, std::optional<float> end, float aspect) {
    const HDC dc = dc_.get();
    const COLORREF c = colorOf(color.value_or(foreColor_));
    // A negative aspect acts like its positive value.
    aspect = std::fabs(aspect);
    // The radius runs along the longer axis.
    double rx = std::fabs(radius), ry = rx;
    // Radius 10 with aspect 0.5 gives rx 10 and ry 5; aspect 2 gives rx 5 and ry 10.
    if (aspect < 1.0f)
        ry = rx * aspect;
    else if (aspect > 1.0f)
        rx = rx / aspect;
    const int left = RoundToInt32(x - rx), top = RoundToInt32(y - ry);
    // Ellipse leaves out the bounding box's right and bottom edges, so the +1 lets the outline
    // reach x + rx and y + ry.
    const int right = RoundToInt32(x + rx) + 1, bottom = RoundToInt32(y + ry) + 1;

    // Circles always use a solid pen, whatever DrawStyle is.
    const OwnedObject pen(CreatePen(PS_SOLID, drawWidth_, c));
    const Selection withPen(dc, pen.get());
    if (!start && !end) {
        const Selection withBrush(dc, brush_ ? brush_.get() : GetStockObject(NULL_BRUSH));
        Ellipse(dc, left, top, right, bottom);
    } else {
        // Only magnitudes are used. A missing start is 0 and a missing end is 2π, so giving only
        // an end draws the arc from three o'clock.
        const double a0 = std::fabs(start.value_or(0.0f));
        const double a1 = std::fabs(end.value_or(float(2 * std::numbers::pi)));
        // Far along each radial, so the rounding of the point hardly turns it.
        constexpr double kFar = 1 << 20;
        const auto radial = [&](double a) {
            // Screen y runs downward, hence minus sin: angle π/2 points straight up.
            return POINT{RoundToInt32(x + std::cos(a) * kFar),
                         RoundToInt32(y - std::sin(a) * kFar)};
        };
        const POINT p0 = radial(a0), p1 = radial(a1);
        // Arc runs counter-clockwise from the radial through p0 to the radial through p1.
        Arc(dc, left, top, right, bottom, p0.x, p0.y, p1.x, p1.y);
        const auto spoke = [&](double a) {
            MoveToEx(dc, px(x), px(y), nullptr);
            LineTo(dc, RoundToInt32(x + std::cos(a) * rx), RoundToInt32(y - std::sin(a) * ry));
        };
        // A spoke is drawn only for an angle that was given and is negative; an absent angle never
        // draws one.
        if (start && *start < 0) spoke(a0);
        if (end && *end < 0) spoke(a1);
    }
    currentX_ = x;
    currentY_ = y;
    askForRepaint();
}

void PictureBox::PSet(float x, float y, std::optional<OLE_COLOR> color) {
    const HDC dc = dc_.get();
    const COLORREF c = colorOf(color.value_or(foreColor_));
    const int ix = px(x), iy = px(y);
    // At width 1 only the single pixel is set; wider widths draw a filled disc with a one-pixel
    // pen of the same colour.
    if (drawWidth_ == 1) {
        SetPixelV(dc, ix, iy, c);
    } else {
        // The same disc a wide pen stamps on each pixel of a line.
        const int w = drawWidth_, left = ix - w / 2, top = iy - w / 2;
        const OwnedObject pen(CreatePen(PS_SOLID, 1, c));
        const OwnedObject brush(CreateSolidBrush(c));
        const Selection withPen(dc, pen.get());
        const Selection withBrush(dc, brush.get());
        Ellipse(dc, left, top, left + w, top + w);
    }
    currentX_ = x;
    currentY_ = y;
    askForRepaint();
}

std::int32_t PictureBox::Point(float x, float y) const {
    const COLORREF c = GetPixel(dc_.get(), px(x), px(y));
    // GetPixel gives CLR_INVALID outside the bitmap, which becomes -1; any other colour comes back
    // as its COLORREF value, 0x00BBGGRR.
    return c == CLR_INVALID ? -1 : std::int32_t(c);
}

void PictureBox::PaintPicture(const picture::Picture& picture, float x1, float y1,
                              std::optional<float> width1, std::optional<float> height1,
                              std::optional<float> x2, std::optional<float> y2,
                              std::optional<float> width2, std::optional<float> height2) {
    const std::int32_t pw = himetricToPixels(picture.Width());
    const std::int32_t ph = himetricToPixels(picture.Height());
    // The source origin defaults to the picture's top-left; the source and destination sizes
    // default to the picture's own size in pixels.
    const int sx = x2 ? px(*x2) : 0, sy = y2 ? px(*y2) : 0;
    const int sw = width2 ? px(*width2) : pw, sh = height2 ? px(*height2) : ph;
    const int dw = width1 ? px(*width1) : pw, dh = height1 ? px(*height1) : ph;
    // The picture's source rectangle is in HIMETRIC with y running up from its bottom edge.
    const auto himetric = [](int pixels) { return picture::PixelsToHimetric(pixels); };
    // Source y counts up from the bottom in HIMETRIC, so sy pixels down from the top is Height -
    // himetric(sy), and the negative source height runs downward from there.
    picture.Render(dc_.get(), px(x1), px(y1), dw, dh, himetric(sx), picture.Height() - himetric(sy),
                   himetric(sw), -himetric(sh));
    askForRepaint();
}

namespace {

// The lines of a text: CR LF, CR and LF each end one.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    // "a\r\nb\rc\n" visits "a", "b", "c" and then an empty last line; the empty text visits one
    // empty line.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        visit(text.substr(begin, i - begin));
        // CR followed by LF is one break; LF followed by CR is two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    visit(text.substr(begin));
}

}  // namespace

float PictureBox::TextWidth(std::string_view text) const {
    // The box's font is selected only for the measurement. A line whose extent cannot be measured
    // is left out of the maximum.
    const Selection withFont(dc_.get(), hfont_.get());
    LONG widest = 0;
    forEachLine(text, [&](std::string_view line) {
        SIZE size;
        if (GetTextExtentPoint32(dc_.get(), line, &size)) widest = std::max(widest, size.cx);
    });
    return float(widest);
}

float PictureBox::TextHeight(std::string_view text) const {
    const Selection withFont(dc_.get(), hfont_.get());
    TEXTMETRIC tm;
    // Line height is the cell height plus external leading: tmHeight 13, leading 0 and two lines
    // give 26. If the metrics cannot be read, the height is 0.
    if (!GetTextMetrics(dc_.get(), &tm)) return 0;
    int lines = 0;
    forEachLine(text, [&](std::string_view) { ++lines; });
    return float(lines * (tm.tmHeight + tm.tmExternalLeading));
}

void PictureBox::Refresh() {
    // The call is counted even when no presenter is set.
    ++refreshCount_;
    if (presenter_) presenter_(*this);
}

std::vector<std::uint32_t> PictureBox::composeFrame(
    const std::function<void(gdi::HDC)>& drawOver) const {
    const int w = width_, h = height_;
    // The DIB is top-down, so its rows lie in memory from the top, as the returned frame needs.
    const BITMAPINFO info = TopDownInfo32(w, h);
    void* bits = nullptr;
    const OwnedDC dc(CreateCompatibleDC(0));
    const OwnedObject dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, 0, 0));
    // A DIB that cannot be made gives an empty frame.
    if (!dib.get()) return {};
    const HGDIOBJ old = SelectObject(dc.get(), dib.get());
    // The image is copied first, so drawOver marks only the copy and never the box's own pixels.
    BitBlt(dc.get(), 0, 0, w, h, hDC(), 0, 0, SRCCOPY);
    if (drawOver) drawOver(dc.get());
    // The DIB is deselected before its bits are copied out.
    SelectObject(dc.get(), old);
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + std::size_t(w) * h);
    // The top byte is cleared, so each pixel is 0x00RRGGBB whatever alpha the drawing left.
    for (auto& p : pixels)
        p &= 0x00FFFFFF;
    return pixels;
}

}  // namespace zx::host
