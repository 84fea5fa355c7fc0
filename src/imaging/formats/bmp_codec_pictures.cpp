// Picture objects and bitmap handles into the image object, and picture objects from bytes.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/formats/bmp_codec.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/gdi_raii.h"
#include "imaging/image/image.h"
#include "platform/byte_reader.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"

namespace zx::imaging {
namespace {

// 1440 twips per inch over 96 pixels per inch.
constexpr double kTwipsPerPixel = 15.0;

// After a metafile drew over opaque white: what still has alpha 255 was not drawn on and
// becomes transparent; what the drawing wrote (alpha 0) becomes opaque. The alpha kind.
std::int32_t metafileAlpha(cImage32& image) {
    std::uint8_t* p = image.BitsPointer();
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    bool anyTransparent = false;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[3] == 255) {
            std::memset(p, 0, 4);
            anyTransparent = true;
        } else {
            p[3] = 255;
        }
    }
    return anyTransparent ? AlphaSimple : AlphaNone;
}

// The 32-bit pixels of a bitmap, upright, into the image's bottom-up rows.
bool copy32bppBitmap(gdi::HBITMAP bitmap, const gdi::BITMAP& bm, gdi::HDC dc, cImage32& cHost) {
    if (bm.bmBits) {
        gdi::DIBSECTION ds;
        const bool bottomUp =
            gdi::GetObject(bitmap, sizeof ds, &ds) == int(sizeof ds) && ds.dsBmih.biHeight > 0;
        if (bottomUp && bm.bmWidthBytes == cHost.scanWidth()) {
            std::memcpy(cHost.BitsPointer(), bm.bmBits,
                        std::size_t(bm.bmWidthBytes) * std::size_t(cHost.Height()));
            return true;
        }
        // A top-down section is read through GetDIBits, which turns its rows upright.
    }
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = cHost.Width();
    info.bmiHeader.biHeight = cHost.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = gdi::BI_RGB;
    return gdi::GetDIBits(dc, bitmap, 0, gdi::UINT(cHost.Height()), cHost.BitsPointer(), &info,
                          gdi::DIB_RGB_COLORS) != 0;
}

// A bitmap of any depth drawn into the image's DC; alpha is set afterwards.
bool blitBitmap(gdi::HBITMAP bitmap, gdi::HDC dc, cImage32& cHost) {
    MemoryDC source(gdi::CreateCompatibleDC(dc));
    if (!source) return false;
    const Selection selected(source.get(), bitmap);
    if (selected) {
        return gdi::BitBlt(dc, 0, 0, cHost.Width(), cHost.Height(), source.get(), 0, 0,
                           gdi::SRCCOPY) != 0;
    }
    // The bitmap sits in another DC: read its pixels instead.
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = cHost.Width();
    info.bmiHeader.biHeight = cHost.Height();
    info.bmiHeader.biBitCount = 32;
    return gdi::GetDIBits(dc, bitmap, 0, gdi::UINT(cHost.Height()), cHost.BitsPointer(), &info,
                          gdi::DIB_RGB_COLORS) != 0;
}

}  // namespace

std::int32_t HimetricToPixels(std::int32_t value, bool /*isX*/) {
    // Both directions have the same factor on this screen.
    const double pixels = double(std::int64_t(value) * 1440) / 2540.0 / kTwipsPerPixel;
    return std::int32_t(std::nearbyint(pixels));  // the default mode rounds halves to even
}

std::unique_ptr<picture::Picture> PictureFromBytes(std::span<const std::uint8_t> inStream,
                                                   std::int64_t streamStart,
                                                   std::int64_t streamLength) {
    if (streamStart < 0 || streamLength <= 0) return nullptr;
    const auto slice = platform::ByteReader(inStream, std::uint64_t(streamStart))
                           .take(std::uint64_t(streamLength));
    if (!slice) return nullptr;
    return picture::LoadPicture(slice->bytes());
}

bool cBmpCodec::ConvertstdPicTo32bpp(const picture::Picture* stdPic, gdi::HBITMAP Handle,
                                     cImage32& cHost, int /*bitCount*/) {
    gdi::BITMAP bm;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!stdPic) {
        if (!Handle) return false;
        if (gdi::GetObject(Handle, sizeof bm, &bm) != int(sizeof bm)) return false;
        width = bm.bmWidth;
        height = std::abs(std::int64_t(bm.bmHeight));
    } else {
        if (stdPic->Type() == picture::PICTYPE_NONE) return false;
        width = HimetricToPixels(stdPic->Width(), true);
        height = HimetricToPixels(stdPic->Height(), false);
    }
    if (!gdi::PictureSizeAllowed(width, height)) return false;
    if (!cHost.InitializeDIB(int(width), int(height))) return false;

    const gdi::HDC dc = cHost.LoadDIBinDC(true);
    if (!dc) {
        cHost.DestroyDIB();
        return false;
    }

    bool isMetafile = false;
    bool is32bppBitmap = false;
    bool ok = true;
    if (!stdPic) {
        is32bppBitmap = bm.bmBitsPixel == 32 && copy32bppBitmap(Handle, bm, dc, cHost);
        if (!is32bppBitmap) ok = blitBitmap(Handle, dc, cHost);
    } else {
        isMetafile = stdPic->Type() == picture::PICTYPE_METAFILE ||
                     stdPic->Type() == picture::PICTYPE_ENHMETAFILE;
        // White with alpha 255 marks what the drawing leaves alone: the drawing writes alpha 0.
        if (isMetafile) {
            std::memset(cHost.BitsPointer(), 255,
                        std::size_t(cHost.scanWidth()) * std::size_t(cHost.Height()));
        }
        ok = stdPic->Render(dc, 0, 0, int(width), int(height), 0, stdPic->Height(), stdPic->Width(),
                            -stdPic->Height()) == picture::S_OK;
    }
    cHost.LoadDIBinDC(false);
    if (!ok) {
        cHost.DestroyDIB();
        return false;
    }

    std::int32_t kind = AlphaNone;
    std::int32_t type = itBitmap;
    if (is32bppBitmap) {
        type = itBlank;
        ValidateAlphaChannel(OverlayDIBBits(cHost), true, kind, type);
    } else if (isMetafile) {
        kind = metafileAlpha(cHost);
        type = stdPic->Type();
    } else {
        MakeOpaque(OverlayDIBBits(cHost));
        if (stdPic) type = stdPic->Type();
    }
    cHost.Alpha(kind);
    cHost.SetImageType(type);
    return true;
}

}  // namespace zx::imaging
