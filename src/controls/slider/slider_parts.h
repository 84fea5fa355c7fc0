// The four visible parts of the slider. Each is a child window on the control's surface, a
// picture box that keeps what is drawn on it, with its own input, capture and the program's
// hand pointer. The slider holds each part's place as real numbers (a thumb that steps by less
// than a pixel adds those steps up) and the window shows it at whole pixels.
#pragma once

#include <cstddef>
#include <string>

#include "platform/host/child_picture_box.h"

namespace zx::controls {

// Stacking order from the top: down box, up box, thumb, track.
enum class ScrollerPartId : std::size_t { Box1 = 0, Box2 = 1, Bar = 2, Back = 3 };

class ScrollerPart {
  public:
    // A shown part named `name`, cleared to its background colour, 1 x 1 at (0, 0) until
    // placed; its input goes to `handler`. Parts made later lie over earlier ones.
    ScrollerPart(host::UserControl& surface, std::string name, gdi::OLE_COLOR backColor,
                 host::ChildWindowHandler* handler);
    ScrollerPart(const ScrollerPart&) = delete;
    ScrollerPart& operator=(const ScrollerPart&) = delete;

    host::ChildPictureBox& Box() { return box_; }
    const host::ChildPictureBox& Box() const { return box_; }
    platform::HWND hWnd() const { return box_.hWnd(); }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    // Places the part; its window takes the place at whole pixels (at least one pixel).
    void Move(double left, double top, double width, double height);
    void SetTop(double top) { Move(left_, top, width_, height_); }
    // The place on screen: each value to the nearest whole pixel.
    int PixelLeft() const;
    int PixelTop() const;

    bool Enabled() const { return box_.Enabled(); }
    void SetEnabled(bool enabled) { box_.SetEnabled(enabled); }

  private:
    host::ChildPictureBox box_;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
};

}  // namespace zx::controls
