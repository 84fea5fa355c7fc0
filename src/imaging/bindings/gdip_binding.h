// The library's one user of the GDI+ stand-in: starts and stops it, encodes an image as PNG or
// JPEG to a file or bytes, loads any picture it reads into an image, and draws an image onto a
// DC with interpolation, grey scale, lightness, opacity, mirroring and rotation. When GDI+ is
// missing every member answers false and the callers take their own paths.
//
// An instance serves one image object. It wraps that image's pixel memory in a GDI+ bitmap on
// first need and keeps it, with the orientation last given to it, for its later calls; it is
// made again when the image's pixel memory has changed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/image/image.h"
#include "platform/gdi/types.h"

namespace zx::gdiplus {
class GpBitmap;
struct EncoderParameters;
}  // namespace zx::gdiplus

namespace zx::imaging {

class cGdipBinding {
  public:
    cGdipBinding();
    ~cGdipBinding();  // shuts down a session this instance started
    cGdipBinding(const cGdipBinding&) = delete;
    cGdipBinding& operator=(const cGdipBinding&) = delete;

    // Whether GDI+ can be started. True at once, touching nothing, when this instance runs a
    // session of its own. Otherwise a session is started into *gdiToken and, unless KeepToken,
    // shut down again (*gdiToken is then 0). With KeepToken and no gdiToken to hand the session
    // to, the instance keeps it as its own.
    bool isGDIplusOk(std::uintptr_t* gdiToken = nullptr, bool KeepToken = false);

    // An empty FileName writes into *outStream instead of a file (emptied first); a file is
    // replaced only once the whole encoding is in memory.
    bool SaveToPNG(std::string_view FileName, std::vector<std::uint8_t>* outStream, cImage32& cHost,
                   std::uintptr_t GlobalToken = 0);
    // Quality is held to 30..100. A picture with alpha is encoded over TransFillColor (red in
    // the low byte); the image and the wrapped bitmap stay as they were.
    bool SaveToJPG(std::string_view FileName, std::vector<std::uint8_t>* outStream, cImage32& cHost,
                   std::int32_t Quality = 80, gdi::COLORREF TransFillColor = 0,
                   std::uintptr_t GlobalToken = 0);

    // From the named file, or from the whole of inStream when FileName is empty. On success
    // cHost holds the picture with ImageType 10 and its alpha kind; when the picture was read
    // but could not be drawn cHost is left without image; when nothing was read cHost stays.
    bool LoadPictureGDIplus(std::string_view FileName, std::span<const std::uint8_t> inStream,
                            cImage32& cHost, std::uintptr_t GlobalToken = 0);

    // Draws (SrcX, SrcY, srcWidth, srcHeight) of cHost into (destX, destY, |destWidth|,
    // |destHeight|) of hDC; a negative destWidth mirrors left-right, a negative destHeight
    // top-bottom. The part is counted in the picture as the software path sees it: upright
    // for a left-right mirror, from the flipped picture when it is turned top-bottom. opacity
    // 0..100 (0 draws nothing and succeeds); grayScale -1 for none, else a grey-scale formula;
    // lightAdjustment in percent, added to every channel; angle in degrees, clockwise about the
    // destination's centre. highQuality chooses high-quality bicubic over nearest-neighbour
    // sampling.
    bool RenderGDIplus(cImage32& cHost, gdi::HDC hDC, float angle, std::int32_t opacity,
                       std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
                       std::int32_t destHeight, std::int32_t SrcX, std::int32_t SrcY,
                       std::int32_t srcWidth, std::int32_t srcHeight, bool highQuality,
                       std::int32_t grayScale, std::uintptr_t GlobalToken, float lightAdjustment);

    // Starts GDI+ into *token (0 on failure; true when a session runs), or shuts the session
    // *token down, forgets the wrapped bitmap and sets *token to 0 (result false).
    bool ManageGDIplusSession(std::uintptr_t* token, bool shutDown);

  private:
    friend void ReleaseGdipBinding(cGdipBinding* binding);
    class Busy;

    // The token rule of the encoders, the loader and the renderer: with no token lent and no
    // session of its own, the instance starts one (after checking the library when asked).
    bool HaveSession(std::uintptr_t GlobalToken, bool checkLibrary);
    // The wrapped bitmap over cHost's current pixel memory, made when absent or stale.
    bool WrapHost(const cImage32& cHost);
    void DisposeCachedBitmap();
    // Turns the wrapped bitmap to `wanted` (a rotate-flip type that is its own inverse).
    void SetRotateFlip(std::int32_t wanted);
    // Encodes the wrapped bitmap with the encoder of mimeType into a file or *outStream.
    bool Encode(std::string_view FileName, std::vector<std::uint8_t>* outStream,
                const char16_t* mimeType, const gdiplus::EncoderParameters* encoderParams);

    std::uintptr_t ownToken_ = 0;
    gdiplus::GpBitmap* cachedBitmap_ = nullptr;
    std::int32_t flipState_ = 0;
    // What the wrapped bitmap was made over, to notice memory that has changed under it.
    const std::uint8_t* cachedBits_ = nullptr;
    int cachedWidth_ = 0;
    int cachedHeight_ = 0;
    // Calls in progress that may replace the host's pixels (and with them release this
    // instance when the host holds it), and whether that release happened meanwhile.
    int busy_ = 0;
    bool released_ = false;
};

// A new instance owned as the image object holds its helper. Its deleter lets an instance that
// is released while one of its own calls is replacing the host's pixels finish that call first.
PartOwner<cGdipBinding> MakeGdipBinding();

}  // namespace zx::imaging
