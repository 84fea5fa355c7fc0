// The four visible parts of the slider. Each is a picture box that keeps what is drawn on it,
// placed in the control's pixels. The slider holds each part's place as real numbers (a thumb
// that steps by less than a pixel adds those steps up) and shows it at whole pixels.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/host/picture_box.h"
#include "platform/host/user_control.h"

namespace zx::controls {

// Stacking order from the top: down box, up box, thumb, track.
enum class ScrollerPartId : std::size_t { Box1 = 0, Box2 = 1, Bar = 2, Back = 3 };

class ScrollerPart {
  public:
    ScrollerPart(gdi::OLE_COLOR backColor);
    virtual ~ScrollerPart() = default;
    ScrollerPart(const ScrollerPart&) = delete;
    ScrollerPart& operator=(const ScrollerPart&) = delete;

    host::PictureBox& Box() { return box_; }
    const host::PictureBox& Box() const { return box_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    // Places the part; its surface takes the whole-pixel size (at least one pixel).
    void Move(double left, double top, double width, double height);
    void SetTop(double top) { Move(left_, top, width_, height_); }
    // The place on screen: each value to the nearest whole pixel.
    int PixelLeft() const;
    int PixelTop() const;

    // The part's own window; 0 while it has none.
    virtual platform::HWND hWnd() const { return 0; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

  protected:
    virtual void placed() {}

  private:
    host::PictureBox box_;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    bool enabled_ = true;
};

// A part on the control's surface, hidden until placed, cleared to its background colour.
std::unique_ptr<ScrollerPart> MakeScrollerPart(host::UserControl& surface,
                                               gdi::OLE_COLOR backColor);

}  // namespace zx::controls
