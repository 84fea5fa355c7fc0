/*
 * Keeps each slider part's place as real numbers and moves its picture-box window there at whole
 * pixels; the constructor gives the box its colour and the hand pointer, then shows it.
 */
#include "controls/slider/slider_parts.h"

#include <algorithm>

#include "platform/host/mouse_pointer.h"
#include "platform/host/rounding.h"

namespace zx::controls {

ScrollerPart::ScrollerPart(host::UserControl& surface, std::string name, gdi::OLE_COLOR backColor,
                           host::ChildWindowHandler* handler)
    : box_(surface, std::move(name), handler) {
    box_.SetBackColor(backColor);
    box_.SetMouseIcon(host::LoadHandCursor());
    box_.SetMousePointer(host::vbCustom);
    box_.SetVisible(true);
}

void ScrollerPart::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Only the window is rounded and the stored fractions stay, so sub-pixel steps add up; a width
    // of 0.4 rounds to 0 and is raised to 1.
    box_.Move(PixelLeft(), PixelTop(), std::max(1, host::RoundToInt32(width)),
              std::max(1, host::RoundToInt32(height)));
}

int ScrollerPart::PixelLeft() const {
    return host::RoundToInt32(left_);
}

int ScrollerPart::PixelTop() const {
    return host::RoundToInt32(top_);
}

}  // namespace zx::controls
