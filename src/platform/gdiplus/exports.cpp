// The export table under which the library is registered by name.
#include "platform/gdiplus/gdiplus.h"

namespace zx::gdiplus {

namespace {

// Erases the function's signature so that flat calls of different types fit in one table; a caller
// must cast the address back to the exact type before calling it.
template <typename F>
void* address(F* function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

// The table is a function-local static, built on the first call, so the returned span stays valid
// for the rest of the program. The 27 entries are sorted by name in byte order (uppercase before
// lowercase, which puts GdipTranslateWorldTransform before GdiplusShutdown). Ordinals count from 1
// in table order, so adding a name in the middle shifts every later ordinal.
std::span<const Export> Exports() {
    static const Export table[] = {
        {"GdipBitmapGetPixel", 1, address(&GdipBitmapGetPixel)},
        {"GdipCreateBitmapFromScan0", 2, address(&GdipCreateBitmapFromScan0)},
        {"GdipCreateFromHDC", 3, address(&GdipCreateFromHDC)},
        {"GdipCreateImageAttributes", 4, address(&GdipCreateImageAttributes)},
        {"GdipDeleteGraphics", 5, address(&GdipDeleteGraphics)},
        {"GdipDisposeImage", 6, address(&GdipDisposeImage)},
        {"GdipDisposeImageAttributes", 7, address(&GdipDisposeImageAttributes)},
        {"GdipDrawImageRectRectI", 8, address(&GdipDrawImageRectRectI)},
        {"GdipGetImageBounds", 9, address(&GdipGetImageBounds)},
        {"GdipGetImageEncoders", 10, address(&GdipGetImageEncoders)},
        {"GdipGetImageEncodersSize", 11, address(&GdipGetImageEncodersSize)},
        {"GdipGetImageHeight", 12, address(&GdipGetImageHeight)},
        {"GdipGetImagePixelFormat", 13, address(&GdipGetImagePixelFormat)},
        {"GdipGetImageWidth", 14, address(&GdipGetImageWidth)},
        {"GdipGetInterpolationMode", 15, address(&GdipGetInterpolationMode)},
        {"GdipImageRotateFlip", 16, address(&GdipImageRotateFlip)},
        {"GdipLoadImageFromFile", 17, address(&GdipLoadImageFromFile)},
        {"GdipLoadImageFromStream", 18, address(&GdipLoadImageFromStream)},
        {"GdipResetWorldTransform", 19, address(&GdipResetWorldTransform)},
        {"GdipRotateWorldTransform", 20, address(&GdipRotateWorldTransform)},
        {"GdipSaveImageToFile", 21, address(&GdipSaveImageToFile)},
        {"GdipSaveImageToStream", 22, address(&GdipSaveImageToStream)},
        {"GdipSetImageAttributesColorMatrix", 23, address(&GdipSetImageAttributesColorMatrix)},
        {"GdipSetInterpolationMode", 24, address(&GdipSetInterpolationMode)},
        {"GdipTranslateWorldTransform", 25, address(&GdipTranslateWorldTransform)},
        {"GdiplusShutdown", 26, address(&GdiplusShutdown)},
        {"GdiplusStartup", 27, address(&GdiplusStartup)},
    };
    // The span's length is taken from the array, so adding an entry needs no separate count.
    return table;
}

}  // namespace zx::gdiplus
