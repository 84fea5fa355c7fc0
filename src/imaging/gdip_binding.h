// The library's one user of the GDI+ stand-in: starts and stops it, encodes an image as PNG or
// JPEG to a file or bytes, loads any picture it reads into an image, and draws an image onto a
// DC with interpolation, grey scale, lightness, opacity, mirroring and rotation. When GDI+ is
// missing every member answers false and the callers take their own paths.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::gdiplus {
class GpBitmap;
}

namespace zx::imaging {

class cImage32;

class cGdipBinding {
  public:
    cGdipBinding();
    ~cGdipBinding();  // shuts down a session this instance started
    cGdipBinding(const cGdipBinding&) = delete;
    cGdipBinding& operator=(const cGdipBinding&) = delete;

    // Whether GDI+ can be started. With a null or zero *gdiToken and KeepToken the session
    // started here is handed back through gdiToken and left running.
    bool isGDIplusOk(std::uintptr_t* gdiToken = nullptr, bool KeepToken = false);

    // An empty FileName writes into *outStream instead of a file.
    bool SaveToPNG(std::string_view FileName, std::vector<std::uint8_t>* outStream, cImage32& cHost,
                   std::uintptr_t GlobalToken = 0);
    bool SaveToJPG(std::string_view FileName, std::vector<std::uint8_t>* outStream, cImage32& cHost,
                   std::int32_t Quality = 80, gdi::COLORREF TransFillColor = 0,
                   std::uintptr_t GlobalToken = 0);

    // From the named file, or from the whole of inStream when FileName is empty.
    bool LoadPictureGDIplus(std::string_view FileName, std::span<const std::uint8_t> inStream,
                            cImage32& cHost, std::uintptr_t GlobalToken = 0);

    // Draws (SrcX, SrcY, srcWidth, srcHeight) of cHost into (destX, destY, destWidth,
    // destHeight) of hDC; negative destination sizes mirror; opacity 0..100; grayScale -1 for
    // none, else a grey-scale formula; lightAdjustment in percent; angle in degrees.
    bool RenderGDIplus(cImage32& cHost, gdi::HDC hDC, float angle, std::int32_t opacity,
                       std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
                       std::int32_t destHeight, std::int32_t SrcX, std::int32_t SrcY,
                       std::int32_t srcWidth, std::int32_t srcHeight, bool highQuality,
                       std::int32_t grayScale, std::uintptr_t GlobalToken, float lightAdjustment);

    // Starts GDI+ into *token, or shuts the session *token down (and forgets the cached bitmap).
    bool ManageGDIplusSession(std::uintptr_t* token, bool shutDown);

  private:
    std::uintptr_t ownToken_ = 0;
    gdiplus::GpBitmap* cachedBitmap_ = nullptr;
    std::int32_t flipState_ = 0;
};

}  // namespace zx::imaging
