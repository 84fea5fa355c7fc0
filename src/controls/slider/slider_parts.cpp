#include "controls/slider/slider_parts.h"

#include <algorithm>

#include "platform/host/rounding.h"

namespace zx::controls {

ScrollerPart::ScrollerPart(gdi::OLE_COLOR backColor) : box_(1, 1) {
    box_.SetBackColor(backColor);
}

void ScrollerPart::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    box_.Resize(std::max(1, host::RoundToInt32(width)), std::max(1, host::RoundToInt32(height)));
    placed();
}

int ScrollerPart::PixelLeft() const {
    return host::RoundToInt32(left_);
}

int ScrollerPart::PixelTop() const {
    return host::RoundToInt32(top_);
}

std::unique_ptr<ScrollerPart> MakeScrollerPart(host::UserControl&, gdi::OLE_COLOR backColor) {
    return std::make_unique<ScrollerPart>(backColor);
}

}  // namespace zx::controls
