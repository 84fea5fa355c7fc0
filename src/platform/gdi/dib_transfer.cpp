// Pixel transfer between bitmaps and callers' DIB buffers: GetDIBits, SetDIBits,
// SetDIBitsToDevice and CreateDIBitmap.
//
// Scan lines of a buffer are numbered from the bottom for a bottom-up header and from the top
// for a top-down one. The buffer holds the scans of the call only: its first row is scan
// `start`. A header whose size differs from the bitmap's lines up with the top-left of the
// picture; rows and columns outside the bitmap are neither read nor written.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

namespace {

// Calls visit(pictureRow, byteOffsetInBuffer) for every scan of [start, start + lines) that the
// header holds and the bitmap has. Returns how many of the scans the header holds.
template <typename Visit>
int forEachScan(const Bitmap& bitmap, const DibDescription& dib, UINT start, UINT lines,
                Visit visit) {
    const std::int64_t first = start;
    const std::int64_t end = std::min<std::int64_t>(first + lines, dib.height);
    if (first >= end) return 0;
    for (std::int64_t scan = first; scan < end; ++scan) {
        const std::int64_t row = dib.topDown ? scan : dib.height - 1 - scan;
        if (row >= bitmap.height) continue;
        visit(LONG(row), (scan - first) * dib.stride);
    }
    return int(end - first);
}

int readRows(const Bitmap& bitmap, const DibDescription& dib, UINT start, UINT lines,
             std::uint8_t* bits) {
    SpanConverter converter(layoutOf(bitmap), dib.layout);
    const LONG columns = std::min(dib.width, bitmap.width);
    return forEachScan(bitmap, dib, start, lines, [&](LONG row, std::int64_t offset) {
        converter.convert(bitmap.row(row), 0, bits + offset, 0, columns);
    });
}

int writeRows(Bitmap& bitmap, const DibDescription& dib, UINT start, UINT lines,
              const std::uint8_t* bits) {
    SpanConverter converter(dib.layout, layoutOf(bitmap));
    const LONG columns = std::min(dib.width, bitmap.width);
    return forEachScan(bitmap, dib, start, lines, [&](LONG row, std::int64_t offset) {
        converter.convert(bits + offset, 0, bitmap.row(row), 0, columns);
    });
}

// GetDIBits without a buffer: describes the bitmap (biBitCount 0) or completes the header of
// the asked format (image size and, for 8 bits or fewer, the colour table).
int describeInto(const Bitmap& bitmap, BITMAPINFO& info) {
    BITMAPINFOHEADER& h = info.bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > kMaxInfoHeaderSize) return 0;
    if (h.biBitCount == 0) {
        h.biWidth = bitmap.width;
        h.biHeight = bitmap.height;
        h.biPlanes = 1;
        h.biBitCount = bitmap.bitsPixel;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(bitmap.byteSize());
        h.biClrUsed = 0;
        return bitmap.height;
    }
    if (!detail::isSupportedDepth(h.biBitCount)) return 0;
    if (h.biWidth == 0 || h.biHeight == 0) {
        h.biWidth = bitmap.width;
        h.biHeight = bitmap.height;
    }
    if (h.biWidth < 0 || h.biHeight == INT32_MIN) return 0;
    const std::int64_t height = std::llabs(h.biHeight);
    // A header of no pixels is described as it is; any other is held to the limit.
    if (h.biWidth > 0 && height > 0 && !PictureSizeAllowed(h.biWidth, height)) return 0;
    h.biPlanes = 1;
    h.biSizeImage = DWORD(dibStride(h.biWidth, h.biBitCount) * height);
    if (h.biBitCount <= 8) {
        // The bitmap's own table when it has one of this depth, else a fixed default.
        const std::vector<RGBQUAD> table =
            bitmap.bitsPixel == h.biBitCount ? bitmap.colors : defaultColorTable(h.biBitCount);
        const std::size_t full = std::size_t(1) << h.biBitCount;
        const std::size_t used = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
        auto* out = reinterpret_cast<RGBQUAD*>(reinterpret_cast<std::uint8_t*>(&info) + h.biSize);
        std::memcpy(out, table.data(), std::min(used, table.size()) * sizeof(RGBQUAD));
    }
    return int(height);
}

}  // namespace

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
    const Bitmap* bitmap = findBitmap(handle);
    if (!bitmap || !info) return 0;
    if (!bits) return usage == DIB_RGB_COLORS ? describeInto(*bitmap, *info) : 0;
    DibDescription dib;
    if (!describeDib(info, usage, dib)) return 0;
    return readRows(*bitmap, dib, start, lines, static_cast<std::uint8_t*>(bits));
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    Bitmap* bitmap = findBitmap(handle);
    DibDescription dib;
    if (!bitmap || !bits || !describeDib(info, usage, dib)) return 0;
    return writeRows(*bitmap, dib, start, lines, static_cast<const std::uint8_t*>(bits));
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
    const DC* dc = findDC(handle);
    Bitmap* surface = dc ? surfaceOf(*dc) : nullptr;
    DibDescription dib;
    if (!surface || !bits || !describeDib(info, usage, dib)) return 0;

    // Block row j (from the top of the block) shows one scan of the DIB: for a bottom-up DIB
    // ySrc is the block's bottom scan, for a top-down one its top scan. Rows whose scan the
    // buffer does not hold are skipped, as are columns outside the DIB.
    const std::int64_t w = width, h = height;
    const std::int64_t scanLo = startScan;
    const std::int64_t scanHi = std::min<std::int64_t>(scanLo + lines, dib.height);
    std::int64_t jLo, jHi;
    if (dib.topDown) {
        jLo = scanLo - ySrc;
        jHi = scanHi - ySrc;
    } else {
        jLo = std::int64_t(ySrc) + h - scanHi;
        jHi = std::int64_t(ySrc) + h - scanLo;
    }
    jLo = std::max<std::int64_t>(jLo, 0);
    jHi = std::min(jHi, h);
    const std::int64_t iLo = std::max<std::int64_t>(-std::int64_t(xSrc), 0);
    const std::int64_t iHi = std::min(std::int64_t(dib.width) - xSrc, w);
    if (jLo >= jHi || iLo >= iHi) return 0;

    // The destination of those rows and columns, cut to the surface before it becomes a RECT.
    const RECT area{LONG(std::clamp<std::int64_t>(x + iLo, 0, surface->width)),
                    LONG(std::clamp<std::int64_t>(y + jLo, 0, surface->height)),
                    LONG(std::clamp<std::int64_t>(x + iHi, 0, surface->width)),
                    LONG(std::clamp<std::int64_t>(y + jHi, 0, surface->height))};
    const auto* buffer = static_cast<const std::uint8_t*>(bits);
    SpanConverter converter(dib.layout, layoutOf(*surface));
    for (const RECT& r : drawableRects(*dc, *surface, area)) {
        const LONG srcX = LONG(std::int64_t(xSrc) + (r.left - std::int64_t(x)));
        for (LONG row = r.top; row < r.bottom; ++row) {
            const std::int64_t j = std::int64_t(row) - y;
            const std::int64_t scan = dib.topDown ? ySrc + j : ySrc + (h - 1 - j);
            converter.convert(buffer + (scan - scanLo) * dib.stride, srcX, surface->row(row),
                              r.left, r.right - r.left);
        }
    }
    return int(jHi - jLo);
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || header->biHeight == INT32_MIN) return 0;
    auto bitmap = makeBitmap(header->biWidth, std::abs(header->biHeight), 32, true);
    if (!bitmap) return 0;
    if (init & CBM_INIT) {
        DibDescription dib;
        if (!bits || !describeDib(info, usage, dib)) return 0;
        writeRows(*bitmap, dib, 0, UINT(dib.height), static_cast<const std::uint8_t*>(bits));
    }
    return add(std::move(bitmap));
}

}  // namespace zx::gdi
