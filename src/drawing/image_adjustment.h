// The image-adjustment library, looked up by name for the length of one routine, so that a
// library switched off or missing makes that routine fail as a missing library would.
#pragma once

#include "platform/adjust/adjust.h"
#include "platform/kernel/types.h"

namespace zx::drawing::detail {

class ImageAdjustment {
  public:
    // Loads the library and finds its operations; an operation it lacks stays null.
    ImageAdjustment();
    ~ImageAdjustment();
    ImageAdjustment(const ImageAdjustment&) = delete;
    ImageAdjustment& operator=(const ImageAdjustment&) = delete;

    adjust::GpxOperation Saturation = nullptr;
    adjust::GpxOperation Hue = nullptr;
    adjust::GpxOperation Brightness = nullptr;

  private:
    kernel::HMODULE module_ = 0;
};

}  // namespace zx::drawing::detail
