// The GDI+ binding: sessions, the PNG and JPEG encoders, the loader and the renderer.
//
// The image's rows lie bottom row first while GDI+ reads the first row of a bitmap as its top,
// so the bitmap wrapped over an image's memory starts upside down. It is turned (a change of
// how it is seen; the image's bytes never move) to upright before encoding, and to whichever
// orientation a mirrored draw needs, and kept in that orientation for the next call.
#include "imaging/bindings/gdip_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "imaging/effects/grayscale_weights.h"
#include "imaging/formats/flatten.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/byte_array.h"
#include "imaging/image/pixel_view.h"
#include "imaging/io/file_helpers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/kernel/files.h"

namespace zx::imaging {

namespace gp = zx::gdiplus;

namespace {

constexpr const char* kLibrary = "gdiplus.dll";
constexpr const char* kStartup = "GdiplusStartup";

constexpr std::int32_t kFlipNone = gp::RotateNoneFlipNone;
constexpr std::int32_t kFlipBoth = gp::Rotate180FlipNone;  // a half turn
constexpr std::int32_t kFlipX = gp::RotateNoneFlipX;
constexpr std::int32_t kFlipY = gp::RotateNoneFlipY;  // upright, for the image's row order

// Owners for the GDI+ objects a call makes, so that every way out releases them.
struct ImageOwner {
    gp::GpImage* image = nullptr;
    ~ImageOwner() {
        if (image) gp::GdipDisposeImage(image);
    }
};
struct GraphicsOwner {
    gp::GpGraphics* graphics = nullptr;
    ~GraphicsOwner() {
        if (graphics) gp::GdipDeleteGraphics(graphics);
    }
};
struct AttributesOwner {
    gp::GpImageAttributes* attributes = nullptr;
    ~AttributesOwner() { reset(); }
    void reset() {
        if (attributes) gp::GdipDisposeImageAttributes(attributes);
        attributes = nullptr;
    }
};

// The text of a zero-ended wide string; empty for none.
std::u16string StringFromWidePointer(const char16_t* pointer) {
    return pointer ? std::u16string(pointer) : std::u16string();
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) -> char16_t {
        return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The class id of the encoder whose MIME type is mimeType (ignoring case) and its index in the
// encoder list, or -1.
std::int32_t GetEncoderClsid(std::u16string_view mimeType, gp::CLSID& clsid) {
    gp::UINT count = 0;
    gp::UINT size = 0;
    if (gp::GdipGetImageEncodersSize(&count, &size) != gp::Ok || size == 0) return -1;
    // The records are followed by their strings in the same block; walk only records that lie
    // wholly inside it.
    if (std::uint64_t(count) * sizeof(gp::ImageCodecInfo) > size) return -1;
    std::vector<gp::ImageCodecInfo> buffer((size + sizeof(gp::ImageCodecInfo) - 1) /
                                           sizeof(gp::ImageCodecInfo));
    if (gp::GdipGetImageEncoders(count, size, buffer.data()) != gp::Ok) return -1;
    for (gp::UINT i = 0; i < count; ++i) {
        if (equalsIgnoringCase(StringFromWidePointer(buffer[i].MimeType), mimeType)) {
            clsid = buffer[i].Clsid;
            return std::int32_t(i);
        }
    }
    return -1;
}

// A float rounded to the nearest integer, halves to even; 0 for what no int holds.
std::int32_t roundToInt(float value) {
    const double r = std::nearbyint(double(value));
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
          r <= double(std::numeric_limits<std::int32_t>::max()))) {
        return 0;
    }
    return std::int32_t(r);
}

gp::ColorMatrix identityMatrix() {
    gp::ColorMatrix m;
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    return m;
}

}  // namespace

// Marks a call that may replace the host's pixels. Replacing them releases the host's helper;
// when this instance is that helper its deletion waits for the call to end.
class cGdipBinding::Busy {
  public:
    explicit Busy(cGdipBinding& binding) : binding_(binding) { ++binding_.busy_; }
    ~Busy() {
        if (--binding_.busy_ == 0 && binding_.released_) delete &binding_;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    cGdipBinding& binding_;
};

void ReleaseGdipBinding(cGdipBinding* binding) {
    if (!binding) return;
    if (binding->busy_ > 0) {
        // The memory under the wrapped bitmap is about to go; the rest waits for the call.
        binding->DisposeCachedBitmap();
        binding->released_ = true;
        return;
    }
    delete binding;
}

PartOwner<cGdipBinding> MakeGdipBinding() {
    return PartOwner<cGdipBinding>(new cGdipBinding, &ReleaseGdipBinding);
}

cGdipBinding::cGdipBinding() = default;

cGdipBinding::~cGdipBinding() {
    ManageGDIplusSession(&ownToken_, true);
}

// ---- sessions ----------------------------------------------------------------------------------

bool cGdipBinding::ManageGDIplusSession(std::uintptr_t* token, bool shutDown) {
    if (!token) return false;
    if (!shutDown) {
        gp::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
        if (gp::GdiplusStartup(token, &input, nullptr) != gp::Ok) *token = 0;
        return *token != 0;
    }
    DisposeCachedBitmap();
    if (*token) gp::GdiplusShutdown(*token);
    *token = 0;
    flipState_ = kFlipNone;
    return false;
}

bool cGdipBinding::isGDIplusOk(std::uintptr_t* gdiToken, bool KeepToken) {
    if (ownToken_) return true;
    if (!IsDllFunctionAvailable(kLibrary, kStartup)) return false;
    std::uintptr_t local = 0;
    // A session kept with nobody to hand it to becomes this instance's own, so it still ends.
    std::uintptr_t* token = gdiToken ? gdiToken : (KeepToken ? &ownToken_ : &local);
    const bool started = ManageGDIplusSession(token, false);
    if (!KeepToken) ManageGDIplusSession(token, true);
    return started;
}

bool cGdipBinding::HaveSession(std::uintptr_t GlobalToken, bool checkLibrary) {
    if (GlobalToken || ownToken_) return true;
    if (checkLibrary && !IsDllFunctionAvailable(kLibrary, kStartup)) return false;
    return ManageGDIplusSession(&ownToken_, false);
}

// ---- the wrapped bitmap ------------------------------------------------------------------------

void cGdipBinding::DisposeCachedBitmap() {
    if (cachedBitmap_) gp::GdipDisposeImage(cachedBitmap_);
    cachedBitmap_ = nullptr;
    cachedBits_ = nullptr;
    cachedWidth_ = cachedHeight_ = 0;
    flipState_ = kFlipNone;
}

bool cGdipBinding::WrapHost(const cImage32& cHost) {
    if (!cHost.BitsPointer()) return false;
    if (cachedBitmap_ && cachedBits_ == cHost.BitsPointer() && cachedWidth_ == cHost.Width() &&
        cachedHeight_ == cHost.Height()) {
        return true;
    }
    DisposeCachedBitmap();
    gp::GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(cHost.Width(), cHost.Height(), cHost.scanWidth(),
                                      gp::PixelFormat32bppPARGB, cHost.BitsPointer(),
                                      &bitmap) != gp::Ok ||
        !bitmap) {
        return false;
    }
    cachedBitmap_ = bitmap;
    cachedBits_ = cHost.BitsPointer();
    cachedWidth_ = cHost.Width();
    cachedHeight_ = cHost.Height();
    flipState_ = kFlipNone;
    return true;
}

void cGdipBinding::SetRotateFlip(std::int32_t wanted) {
    if (wanted == flipState_ || !cachedBitmap_) return;
    // Every type used is its own inverse: applying the current one again undoes it.
    if (flipState_ != kFlipNone)
        gp::GdipImageRotateFlip(cachedBitmap_, gp::RotateFlipType(flipState_));
    gp::GdipImageRotateFlip(cachedBitmap_, gp::RotateFlipType(wanted));
    flipState_ = wanted;
}

// ---- encoders ----------------------------------------------------------------------------------

bool cGdipBinding::Encode(std::string_view FileName, std::vector<std::uint8_t>* outStream,
                          const char16_t* mimeType, const gp::EncoderParameters* encoderParams) {
    gp::CLSID clsid;
    if (GetEncoderClsid(mimeType, clsid) < 0) return false;
    SetRotateFlip(kFlipY);
    if (FileName.empty()) {
        if (!outStream) return false;
        outStream->clear();
        std::vector<std::uint8_t> bytes;
        if (gp::GdipSaveImageToStream(cachedBitmap_, &bytes, &clsid, encoderParams) != gp::Ok)
            return false;
        *outStream = std::move(bytes);
        return true;
    }
    // The user's file is replaced only by a complete encoding.
    std::vector<std::uint8_t> bytes;
    if (gp::GdipSaveImageToStream(cachedBitmap_, &bytes, &clsid, encoderParams) != gp::Ok)
        return false;
    return kernel::ReplaceFileContents(FileName, bytes) != 0;
}

bool cGdipBinding::SaveToPNG(std::string_view FileName, std::vector<std::uint8_t>* outStream,
                             cImage32& cHost, std::uintptr_t GlobalToken) {
    if (!cHost.Handle()) return false;
    if (!HaveSession(GlobalToken, true)) return false;
    if (!WrapHost(cHost)) return false;
    // The encoder gets the premultiplied pixels as they are; the PNG colour type is its choice.
    return Encode(FileName, outStream, u"image/png", nullptr);
}

bool cGdipBinding::SaveToJPG(std::string_view FileName, std::vector<std::uint8_t>* outStream,
                             cImage32& cHost, std::int32_t Quality, gdi::COLORREF TransFillColor,
                             std::uintptr_t GlobalToken) {
    if (!cHost.Handle()) return false;
    if (!HaveSession(GlobalToken, true)) return false;

    std::int32_t kind = AlphaNone;
    std::int32_t imageType = itNone + 1;  // anything but -1: look at the pixels
    ValidateAlphaChannel(OverlayDIBBits(cHost), false, kind, imageType);

    // A picture with alpha is encoded from a copy flattened over the fill colour, wrapped in a
    // bitmap of its own; the image's wrapped bitmap is set aside and comes back afterwards.
    ByteArray flattened;
    gp::GpBitmap* setAside = nullptr;
    const std::uint8_t* setAsideBits = nullptr;
    const std::int32_t setAsideFlip = flipState_;
    const bool withAlpha = kind != AlphaNone;
    if (withAlpha) {
        setAside = cachedBitmap_;
        setAsideBits = cachedBits_;
        cachedBitmap_ = nullptr;
        flipState_ = kFlipNone;
        gp::GpBitmap* temporary = nullptr;
        if (FlattenOnColor(cHost, std::int32_t(TransFillColor), flattened, false) &&
            gp::GdipCreateBitmapFromScan0(cHost.Width(), cHost.Height(), cHost.scanWidth(),
                                          gp::PixelFormat32bppPARGB, flattened.data(),
                                          &temporary) == gp::Ok) {
            cachedBitmap_ = temporary;
        }
    } else {
        WrapHost(cHost);
    }

    bool result = false;
    if (cachedBitmap_) {
        std::int32_t quality = std::clamp<std::int32_t>(Quality, 30, 100);
        gp::EncoderParameters params;
        params.Count = 1;
        params.Parameter[0].Guid = gp::EncoderQuality;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Type = gp::EncoderParameterValueTypeLong;
        params.Parameter[0].Value = &quality;
        result = Encode(FileName, outStream, u"image/jpeg", &params);
    }

    if (withAlpha) {
        if (cachedBitmap_) gp::GdipDisposeImage(cachedBitmap_);
        cachedBitmap_ = setAside;
        cachedBits_ = setAsideBits;
        flipState_ = setAside ? setAsideFlip : kFlipNone;
    }
    return result;
}

// ---- loading -----------------------------------------------------------------------------------

bool cGdipBinding::LoadPictureGDIplus(std::string_view FileName,
                                      std::span<const std::uint8_t> inStream, cImage32& cHost,
                                      std::uintptr_t GlobalToken) {
    const Busy busy(*this);
    if (!HaveSession(GlobalToken, true)) return false;

    ImageOwner picture;
    const gp::GpStatus loaded =
        FileName.empty() ? gp::GdipLoadImageFromStream(inStream, &picture.image)
                         : gp::GdipLoadImageFromFile(std::string(FileName).c_str(), &picture.image);
    if (loaded != gp::Ok || !picture.image) return false;

    // The host's pixels are about to be replaced: a bitmap wrapped over them goes first.
    DisposeCachedBitmap();

    bool drawn = false;
    gp::RectF bounds;
    gp::GpUnit unit = gp::UnitPixel;
    if (gp::GdipGetImageBounds(picture.image, &bounds, &unit) == gp::Ok) {
        const std::int32_t width = roundToInt(bounds.Width);
        const std::int32_t height = roundToInt(bounds.Height);
        if (width > 0 && height > 0 && cHost.InitializeDIB(width, height)) {
            const gdi::HDC dc = cHost.LoadDIBinDC(true);
            GraphicsOwner graphics;
            if (dc && gp::GdipCreateFromHDC(dc, &graphics.graphics) == gp::Ok) {
                drawn = gp::GdipDrawImageRectRectI(
                            graphics.graphics, picture.image, 0, 0, width, height,
                            roundToInt(bounds.X), roundToInt(bounds.Y), width, height,
                            gp::UnitPixel, nullptr, nullptr, nullptr) == gp::Ok;
            }
            gp::GdipDeleteGraphics(std::exchange(graphics.graphics, nullptr));
            cHost.LoadDIBinDC(false);
        }
    }
    gp::GdipDisposeImage(std::exchange(picture.image, nullptr));

    if (!drawn) {
        cHost.DestroyDIB();
        return false;
    }
    std::int32_t kind = AlphaNone;
    std::int32_t imageType = itNone + 1;
    ValidateAlphaChannel(OverlayDIBBits(cHost), false, kind, imageType);
    cHost.Alpha(kind);
    cHost.SetImageType(itPNG);
    return true;
}

// ---- drawing -----------------------------------------------------------------------------------

bool cGdipBinding::RenderGDIplus(cImage32& cHost, gdi::HDC hDC, float angle, std::int32_t opacity,
                                 std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
                                 std::int32_t destHeight, std::int32_t SrcX, std::int32_t SrcY,
                                 std::int32_t srcWidth, std::int32_t srcHeight, bool highQuality,
                                 std::int32_t grayScale, std::uintptr_t GlobalToken,
                                 float lightAdjustment) {
    if (opacity == 0) return true;
    if (!HaveSession(GlobalToken, false)) return false;
    if (!WrapHost(cHost)) return false;

    GraphicsOwner graphics;
    if (gp::GdipCreateFromHDC(hDC, &graphics.graphics) != gp::Ok) return false;
    gp::GdipSetInterpolationMode(graphics.graphics, highQuality
                                                        ? gp::InterpolationModeHighQualityBicubic
                                                        : gp::InterpolationModeNearestNeighbor);

    // The upside-down bitmap already is the top-bottom mirror; a left-right mirror is added on
    // top of either orientation.
    const std::int64_t w64 = std::llabs(std::int64_t(destWidth));
    const std::int64_t h64 = std::llabs(std::int64_t(destHeight));
    if (w64 > std::numeric_limits<std::int32_t>::max() ||
        h64 > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    const std::int32_t w = std::int32_t(w64);
    const std::int32_t h = std::int32_t(h64);
    std::int32_t flip = destHeight >= 0 ? kFlipY : kFlipNone;
    if (destWidth < 0) flip ^= kFlipX;
    SetRotateFlip(flip);

    // The source rectangle is read where the software mirror reads it, so that a part of the
    // picture comes out the same with or without GDI+: a left-right mirror takes the part of the
    // upright picture (counted from the left edge), while a flip or a double mirror takes it
    // from the mirrored picture, which is what the turned bitmap shows anyway.
    std::int64_t srcX = SrcX;
    if (destWidth < 0 && destHeight >= 0) srcX = std::int64_t(cHost.Width()) - SrcX - srcWidth;
    if (srcX < std::numeric_limits<std::int32_t>::min() ||
        srcX > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }

    AttributesOwner attributes;
    gp::ColorMatrix matrix;  // all zeros
    const bool haveLight = lightAdjustment != 0;
    const float light = lightAdjustment / 100.0f;
    if (grayScale != -1 || haveLight) {
        if (grayScale != -1) {
            float wR = 0, wG = 0, wB = 0;
            GetGrayscaleWeights(grayScale, wR, wG, wB);
            for (int column = 0; column < 3; ++column) {
                matrix.m[0][column] = wR;
                matrix.m[1][column] = wG;
                matrix.m[2][column] = wB;
            }
        } else {
            matrix.m[0][0] = matrix.m[1][1] = matrix.m[2][2] = 1;
        }
        matrix.m[3][3] = 1;
        matrix.m[4][4] = 1;
        if (haveLight) matrix.m[4][0] = matrix.m[4][1] = matrix.m[4][2] = light;
        if (gp::GdipCreateImageAttributes(&attributes.attributes) != gp::Ok ||
            gp::GdipSetImageAttributesColorMatrix(attributes.attributes, gp::ColorAdjustTypeBitmap,
                                                  1, &matrix, &matrix,
                                                  gp::ColorMatrixFlagsDefault) != gp::Ok) {
            attributes.reset();
        }
    }

    const auto draw = [&](std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        return gp::GdipDrawImageRectRectI(graphics.graphics, cachedBitmap_, x, y, width, height,
                                          std::int32_t(srcX), SrcY, srcWidth, srcHeight,
                                          gp::UnitPixel, attributes.attributes, nullptr,
                                          nullptr) == gp::Ok;
    };

    if (angle == 0 && opacity == 100) return draw(destX, destY, w, h);

    if (!attributes.attributes) {
        matrix = identityMatrix();
        if (haveLight) matrix.m[4][0] = matrix.m[4][1] = matrix.m[4][2] = light;
        if (gp::GdipCreateImageAttributes(&attributes.attributes) != gp::Ok) return false;
    }
    matrix.m[3][3] = float(opacity) / 100.0f;
    if (gp::GdipSetImageAttributesColorMatrix(attributes.attributes, gp::ColorAdjustTypeBitmap, 1,
                                              &matrix, &matrix,
                                              gp::ColorMatrixFlagsDefault) != gp::Ok) {
        return false;
    }
    if (angle == 0) return draw(destX, destY, w, h);

    // Turned half-way more, and drawn with both extents negative (another half turn), about
    // the origin, which the translation then moves to the destination's centre.
    if (gp::GdipRotateWorldTransform(graphics.graphics, angle + 180.0f, gp::MatrixOrderPrepend) !=
        gp::Ok) {
        return false;
    }
    if (gp::GdipTranslateWorldTransform(graphics.graphics, float(std::int64_t(destX) + w / 2),
                                        float(std::int64_t(destY) + h / 2),
                                        gp::MatrixOrderAppend) != gp::Ok) {
        return false;
    }
    return draw(w / 2, h / 2, -w, -h);
}

}  // namespace zx::imaging
