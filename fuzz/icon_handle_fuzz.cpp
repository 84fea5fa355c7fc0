// Feeds arbitrary bytes to the icon and cursor file reader, at a wished size taken from the
// input's last byte. An icon that comes back must hand out bitmaps of one size, draw as itself
// and as a stretched picture, and leave no drawing object behind once destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/picture/icon_file.h"
#include "platform/picture/picture.h"

namespace {

using namespace zx;

// Width and height of a bitmap handle.
gdi::SIZE sizeOf(gdi::HBITMAP bitmap) {
    gdi::BITMAP bm{};
    if (!gdi::GetObject(bitmap, sizeof bm, &bm)) __builtin_trap();
    return {bm.bmWidth, bm.bmHeight};
}

void exercise(gdi::HICON icon) {
    gdi::ICONINFO info{};
    if (!gdi::GetIconInfo(icon, &info) || !info.hbmColor || !info.hbmMask) __builtin_trap();
    const gdi::SIZE color = sizeOf(info.hbmColor), mask = sizeOf(info.hbmMask);
    if (color.cx < 1 || color.cy < 1 || color.cx != mask.cx || color.cy != mask.cy)
        __builtin_trap();
    gdi::DeleteObject(info.hbmColor);
    gdi::DeleteObject(info.hbmMask);

    gdi::BITMAPINFO surface{};
    surface.bmiHeader.biWidth = 8;
    surface.bmiHeader.biHeight = 8;
    surface.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP target =
        gdi::CreateDIBSection(0, &surface, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, target);
    if (!gdi::DrawIcon(dc, -1, -1, icon)) __builtin_trap();
    // The picture takes the icon over and destroys it.
    const auto picture = picture::CreatePictureIndirect(picture::PICTYPE_ICON, icon, true);
    if (!picture) __builtin_trap();
    if (picture->Render(dc, 0, 0, 8, 8, 0, picture->Height(), picture->Width(),
                        -picture->Height()) != picture::S_OK)
        __builtin_trap();
    gdi::SelectObject(dc, previous);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int wish = size ? data[size - 1] : 0;
    const std::size_t live = gdi::LiveObjectCount();
    const int entry = picture::LookupIconEntryFromFileBytes(bytes, wish, wish);
    const gdi::HICON icon = picture::CreateIconFromFileBytes(bytes, wish, wish);
    if (icon && entry < 0) __builtin_trap();
    if (icon) exercise(icon);
    if (gdi::LiveObjectCount() != live) __builtin_trap();
    return 0;
}
