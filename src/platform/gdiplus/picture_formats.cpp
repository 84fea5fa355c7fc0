// GIF and BMP pictures are read by the platform's picture service, which this library hands
// them to rather than reading them twice. The picture's bitmap becomes an owned 32-bit image;
// pictures of fewer than 32 bits are opaque, 32-bit bitmaps keep their fourth byte as alpha.
// A GIF's transparent index is not applied here: the program's own GIF reader handles that.
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/codecs.h"
#include "platform/picture/picture.h"

namespace zx::gdiplus::detail {

GpStatus decodeWithPictureService(std::span<const BYTE> bytes, std::unique_ptr<Image>* out) {
    const auto picture = picture::LoadPicture(bytes);
    if (!picture || picture->Type() != picture::PICTYPE_BITMAP) return UnknownImageFormat;
    gdi::BITMAP bm{};
    if (gdi::GetObject(picture->Handle(), sizeof bm, &bm) != int(sizeof bm)) return GenericError;
    // GetDIBits writes every row before the picture is handed on.
    auto image = makeOwnedImage(bm.bmWidth, bm.bmHeight, PixelFormat32bppARGB,
                                platform::PixelFill::ByCaller);
    if (!image) return OutOfMemory;
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down, as the image's rows are
    info.bmiHeader.biBitCount = 32;
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const int rows = gdi::GetDIBits(dc, picture->Handle(), 0, UINT(bm.bmHeight), image->scan0,
                                    &info, gdi::DIB_RGB_COLORS);
    gdi::DeleteDC(dc);
    if (rows != bm.bmHeight) return GenericError;
    if (bm.bmBitsPixel != 32) {
        for (int y = 0; y < bm.bmHeight; ++y) {
            BYTE* row = image->scan0 + y * image->stride;
            for (int x = 0; x < bm.bmWidth; ++x)
                row[x * 4 + 3] = 255;
        }
    }
    *out = std::move(image);
    return Ok;
}

}  // namespace zx::gdiplus::detail
