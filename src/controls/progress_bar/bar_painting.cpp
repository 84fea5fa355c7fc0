// The block image, the painting of the bar and the place of its label.
#include <algorithm>
#include <string>

#include "controls/progress_bar/nimbi_pro_bar.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

constexpr gdi::COLORREF kHighlightTop = gdi::RGB(190, 190, 190);
constexpr gdi::COLORREF kHighlightBottom = gdi::RGB(240, 240, 240);

}  // namespace

void NimbiProBar::measure() {
    width_ = int(Surface().ScaleWidth());
    height_ = int(Surface().ScaleHeight());
}

void NimbiProBar::buildBlockImage() {
    // A system colour shades as the colour it names now.
    gdi::COLORREF color = gdi::COLORREF(blockColor_);
    gdi::OleTranslateColor(gdi::OLE_COLOR(blockColor_), 0, &color);
    red_ = int(color & 0xFF);
    green_ = int((color >> 8) & 0xFF);
    blue_ = int((color >> 16) & 0xFF);

    measure();
    // Every column of the image is the same, so a block wider than the bar needs no more of it
    // than the bar's width.
    const int imageWidth = std::clamp(blockSize_, 1, std::max(width_, 1));
    picBlock_.Cls();
    picBlock_.Resize(imageWidth, height_ - 1);

    if (depth_ == 0) depth_ = 1;
    if (midPoint_ == 0) midPoint_ = 1;
    const BlockShading shading{red_, green_, blue_, depth_, feather_, midPoint_};
    // Rows beyond the image's height - 1 fall outside it.
    for (int y = 0; y < std::min(height_, int(picBlock_.ScaleHeight())); ++y)
        picBlock_.Line(0, float(y), float(imageWidth), float(y),
                       BlockRowColor(shading, height_, y));
    paintBar(value_);
}

void NimbiProBar::paintBar(std::int32_t value) {
    host::UserControl& surface = Surface();
    const gdi::HDC dc = surface.hDC();
    const int w = width_, h = height_;
    surface.Cls();
    if (blockSize_ == 0) SetBlockSize(1);

    // Blocks: the top (height - 7) rows of the image, stretched over (height - 6).
    const int right = w - 3;  // the first column past the inside of the bar
    for (const int x : BlockPositions(value, w, h, blockSize_, gapSize_)) {
        const int blockWidth = std::min({blockSize_, right - x, int(picBlock_.ScaleWidth())});
        gdi::StretchBlt(dc, x, 3, blockWidth, h - 6, picBlock_.hDC(), 0, 0, blockWidth, h - 7,
                        gdi::SRCCOPY);
    }

    // The outline over the whole bar (the surface's pen, no fill) and the highlight.
    const int previousFill = surface.FillStyle();
    surface.SetFillStyle(host::vbFSTransparent);
    gdi::RoundRect(dc, 0, 0, w, h, cornerSize_, cornerSize_);
    surface.SetFillStyle(previousFill);
    if (w - 3 > 4) {
        surface.Line(4, 2, float(w - 3), 2, kHighlightTop);
        surface.Line(4, 3, float(w - 3), 3, kHighlightBottom);
    }

    lblPBar_.SetCaption(std::to_string(value) + "%");
    placeLabel();
    lastValue_ = value;
    ++paintCount_;
    surface.Refresh();
}

// Centred in the bar; done at every painting, so that a label whose text grew or shrank stays
// in the middle.
void NimbiProBar::placeLabel() {
    lblPBar_.SetWidth(float(width_));
    lblPBar_.SetLeft((float(width_) - lblPBar_.Width()) / 2);
    lblPBar_.SetTop((float(height_) - lblPBar_.Height()) / 2);
}

}  // namespace zx::controls
