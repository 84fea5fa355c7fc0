// Loading a picture from bytes through the imaging library: PNG and JPEG readers, format
// recognition and size limits.
#include <cstddef>
#include <cstdint>

#include "platform/gdiplus/gdiplus.h"

using namespace zx::gdiplus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        GdiplusStartupInput input;
        GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
    GpImage* image = nullptr;
    if (GdipLoadImageFromStream({data, size}, &image) == Ok) {
        ARGB corner = 0;
        UINT width = 0, height = 0;
        GdipGetImageWidth(image, &width);
        GdipGetImageHeight(image, &height);
        GdipBitmapGetPixel(static_cast<GpBitmap*>(image), INT(width) - 1, INT(height) - 1, &corner);
        GdipDisposeImage(image);
    }
    return 0;
}
