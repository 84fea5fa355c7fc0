// An image control of a panel: it holds a picture, which the window shows stretched over the
// control, and takes no input of its own (the window reports its clicks to the document).
#pragma once

#include <functional>
#include <memory>

namespace zx::picture {
class Picture;
}

namespace zx::designer {

class ImageBox {
  public:
    using PicturePtr = std::shared_ptr<const picture::Picture>;

    const PicturePtr& Picture() const { return picture_; }
    // Shows the picture (none clears the control).
    void SetPicture(PicturePtr picture) {
        picture_ = std::move(picture);
        if (Shown) Shown();
    }

    // After every change of the picture: the bound widget repaints.
    std::function<void()> Shown;

  private:
    PicturePtr picture_;
};

}  // namespace zx::designer
