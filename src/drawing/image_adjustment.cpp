/*
 * Loads the image-adjustment library for an ImageAdjustment's lifetime and frees it on
 * destruction, so its operation pointers are usable only while the object lives.
 */
#include "drawing/image_adjustment.h"

#include "platform/kernel/library.h"

namespace zx::drawing::detail {

ImageAdjustment::ImageAdjustment() : module_(kernel::LoadLibrary(adjust::kLibraryName)) {
    // A failed load leaves all three operations null.
    if (!module_) return;
    const auto find = [this](const char* name) {
        return reinterpret_cast<adjust::GpxOperation>(kernel::GetProcAddress(module_, name));
    };
    Saturation = find("GPX_Saturation");
    Hue = find("GPX_Hue");
    Brightness = find("GPX_Brightness");
}

ImageAdjustment::~ImageAdjustment() {
    if (module_) kernel::FreeLibrary(module_);
}

}  // namespace zx::drawing::detail
