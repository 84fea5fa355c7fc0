// Life of the image object: its bitmap, its own DC, the exchange of pictures between objects
// and the properties that switch platform features.
#include "imaging/image/image.h"

#include <cstring>
#include <utility>

#include "imaging/io/file_helpers.h"
#include "platform/gdi/bitmap.h"
#include "platform/kernel/version.h"

namespace zx::imaging {

std::uint32_t CapabilityFlagsForVersion(std::uint32_t platformId, std::uint32_t majorVersion,
                                        std::uint32_t minorVersion,
                                        std::uint32_t servicePackMajor) {
    if (platformId == kernel::VER_PLATFORM_WIN32_WINDOWS) {
        // 95 itself cannot run GDI+; 98 and ME have per-pixel AlphaBlend.
        return minorVersion == 0 ? capNoGDIplus : capWin98;
    }
    std::uint32_t flags = 0;
    if (majorVersion > 4) {
        flags = capUseAlphaBlend | capNT5;
    } else if (servicePackMajor < 6) {
        flags = capNoGDIplus;  // GDI+ needs NT 4 with service pack 6
    }
    return flags | capNTFamily;
}

namespace {

std::uint32_t platformCapabilities() {
    kernel::OSVERSIONINFOEX ex;
    if (kernel::GetVersionEx(&ex)) {
        return CapabilityFlagsForVersion(ex.dwPlatformId, ex.dwMajorVersion, ex.dwMinorVersion,
                                         ex.wServicePackMajor);
    }
    // The shorter record has no service-pack fields: they count as 0.
    kernel::OSVERSIONINFO info;
    if (kernel::GetVersionEx(&info)) {
        return CapabilityFlagsForVersion(info.dwPlatformId, info.dwMajorVersion,
                                         info.dwMinorVersion, 0);
    }
    return CapabilityFlagsForVersion(0, 0, 0, 0);
}

}  // namespace

cImage32::cImage32() : flags_(platformCapabilities()) {
    isGDIplusEnabled(true);
    if (isGDIplusEnabled()) highQualityInterpolation_ = true;
    imageType_ = itNone;
}

cImage32::~cImage32() {
    DestroyDIB();
}

// ---- life of the picture ---------------------------------------------------------------------

bool cImage32::InitializeDIB(int Width, int Height) {
    DestroyDIB();
    if (Width < 0 || Height == 0) return false;
    const std::int64_t width = Width;
    const std::int64_t height = Height < 0 ? -std::int64_t(Height) : std::int64_t(Height);
    if (!gdi::PictureSizeAllowed(width, height)) return false;

    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(gdi::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = gdi::LONG(width);
    info.bmiHeader.biHeight = gdi::LONG(height);  // positive: bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = gdi::BI_RGB;
    info.bmiHeader.biSizeImage = gdi::DWORD(width * height * 4);

    void* bits = nullptr;
    GdiObject bitmap;
    {
        const WindowDC screen;
        bitmap.reset(gdi::CreateDIBSection(screen.get(), &info, gdi::DIB_RGB_COLORS, &bits, 0, 0));
    }
    if (!bitmap || !bits) return false;

    bitmap_ = std::move(bitmap);
    bits_ = static_cast<std::uint8_t*>(bits);
    width_ = int(width);
    height_ = int(height);
    // The own DC is made only for a picture that exists, so that it never outlives one.
    if (manageOwnDC_ && !ownDC_) MakeOwnDC();
    // A new DIB section's memory is zero already: no pass over it, so that a reader which
    // writes every pixel touches each page once.
    imageType_ = itBlank;
    alpha_ = AlphaSimple;
    return true;
}

void cImage32::DestroyDIB() {
    ReleaseGDIplusHelper();
    if (ownDC_) {
        if (previousSelection_) gdi::SelectObject(ownDC_.get(), previousSelection_);
        ownDC_.reset();
    }
    if (bitmap_) {
        bitmap_.reset();
        // Source bytes kept without a picture (set before a load) stay.
        sourceBytes_.clear();
    }
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
    previousSelection_ = 0;
    alpha_ = AlphaNone;
    imageType_ = itNone;
}

void cImage32::EraseDIB() {
    if (!bits_) return;
    std::memset(bits_, 0, std::size_t(scanWidth()) * std::size_t(height_));
    imageType_ = itBlank;
    alpha_ = AlphaSimple;
}

bool cImage32::MakeOwnDC() {
    ownDC_ = MemoryDC::CompatibleWithScreen();
    return bool(ownDC_);
}

gdi::HDC cImage32::LoadDIBinDC(bool bLoad) {
    if (!bLoad) {
        if (previousSelection_) {
            gdi::SelectObject(ownDC_.get(), previousSelection_);
            previousSelection_ = 0;
            if (!manageOwnDC_) ownDC_.reset();
        }
        return 0;
    }
    if (!bitmap_) return 0;
    if (!ownDC_ && !MakeOwnDC()) return 0;
    if (!previousSelection_) {
        previousSelection_ = gdi::SelectObject(ownDC_.get(), bitmap_.get());
        if (!previousSelection_) {
            // The bitmap is held elsewhere; an own DC that only this call wanted goes again.
            if (!manageOwnDC_) ownDC_.reset();
            return 0;
        }
    }
    return ownDC_.get();
}

void cImage32::ManageOwnDC(bool bManage) {
    if (!bManage) {
        if (ownDC_) {
            if (bitmap_ && previousSelection_) {
                gdi::SelectObject(ownDC_.get(), previousSelection_);
            }
            previousSelection_ = 0;
            ownDC_.reset();
        }
    } else if (!ownDC_ && bitmap_) {
        MakeOwnDC();
    }
    manageOwnDC_ = bManage;
}

void cImage32::SwapDIBs(cImage32* SwapFromDIB) {
    if (!SwapFromDIB || SwapFromDIB == this) return;
    cImage32& other = *SwapFromDIB;
    ReleaseGDIplusHelper();
    other.ReleaseGDIplusHelper();

    // Both bitmaps leave their DCs before either is selected anew: a bitmap can be selected
    // into one DC only.
    const bool reselectHere = bool(ownDC_);
    const bool reselectThere = bool(other.ownDC_);
    LoadDIBinDC(false);
    other.LoadDIBinDC(false);

    bitmap_.swap(other.bitmap_);
    std::swap(bits_, other.bits_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(imageType_, other.imageType_);
    std::swap(alpha_, other.alpha_);
    std::swap(sourceBytes_, other.sourceBytes_);

    if (reselectHere && bitmap_) LoadDIBinDC(true);
    if (reselectThere && other.bitmap_) other.LoadDIBinDC(true);
}

// ---- source bytes ----------------------------------------------------------------------------

bool cImage32::GetOrginalFormat(std::vector<std::uint8_t>& outStream) const {
    outStream = sourceBytes_;
    return !sourceBytes_.empty();
}

void cImage32::SetOriginalFormat(std::span<const std::uint8_t> bytes) {
    sourceBytes_.assign(bytes.begin(), bytes.end());
}

// ---- properties --------------------------------------------------------------------------------

void cImage32::isAlphaBlendFriendly(bool Enabled) {
    if (!Enabled) {
        flags_ &= ~std::uint32_t(capUseAlphaBlend);
    } else if (flags_ & (capNT5 | capWin98)) {
        flags_ |= capUseAlphaBlend;
    }
}

void cImage32::isGDIplusEnabled(bool Enabled) {
    if (Enabled == isGDIplusEnabled()) return;
    flags_ &= ~std::uint32_t(capGDIplus);
    if (!Enabled || (flags_ & capNoGDIplus)) return;
    if (ProbeGDIplus()) flags_ |= capGDIplus;
}

void cImage32::gdiToken(std::uintptr_t Token) {
    if (keepGDIplusActive_) ReleaseGDIplusHelper();
    gdiToken_ = Token;
}

void cImage32::KeepGDIplusActive(bool keepActive) {
    keepGDIplusActive_ = keepActive && isGDIplusEnabled();
    if (!keepGDIplusActive_) ReleaseGDIplusHelper();
}

void cImage32::ReleaseGDIplusHelper() {
    gdiplusHelper_.reset();
}

bool cImage32::isZlibEnabled() const {
    return IsDllFunctionAvailable("zlib1.dll", "crc32") ||
           IsDllFunctionAvailable("zlib.dll", "crc32");
}

void cImage32::Tag(const std::any& vValue) {
    try {
        tag_ = vValue;
    } catch (...) {
        // Copying the value failed: the old one stays, and no error reaches the caller.
    }
}

// ---- views ---------------------------------------------------------------------------------

PixelByteGrid OverlayDIBBits(cImage32& image) {
    if (!image.BitsPointer()) return {};
    return {image.BitsPointer(), image.scanWidth(), image.Height(), image.scanWidth()};
}

ConstPixelByteGrid OverlayDIBBits(const cImage32& image) {
    if (!image.BitsPointer()) return {};
    return {image.BitsPointer(), image.scanWidth(), image.Height(), image.scanWidth()};
}

}  // namespace zx::imaging
