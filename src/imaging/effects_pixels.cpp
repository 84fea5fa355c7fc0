// Effects that rewrite the picture's pixels in place: grey scale, inverse, one colour made
// transparent and back, mirroring, lighter or darker, a blend toward a colour, and the
// checkerboard fill.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "imaging/alpha_channel.h"
#include "imaging/grayscale_weights.h"
#include "imaging/image.h"
#include "imaging/resample.h"
#include "platform/gdi/draw.h"

namespace zx::imaging {

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void StorePixel(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// The opaque pixel (B, G, R, 255 in memory) of a colour value, red in its low byte.
std::uint32_t OpaquePixelOf(std::int32_t color) {
    const std::uint32_t c = std::uint32_t(color);
    const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return kAlphaMask | (r << 16) | (g << 8) | b;
}

// Grey levels from weighted sums kept in fixed point with 22 fraction bits. The table entries
// are each within half a unit of the exact product, so a sum whose fraction lies more than a
// few units away from one half rounds exactly as the real sum does; the rare sums next to a
// half are worked out again in floating point, where halves go to the even neighbour.
class GreyLevels {
  public:
    explicit GreyLevels(int formula) {
        GetGrayscaleWeights(formula, red_, green_, blue_);
        for (int v = 0; v < 256; ++v) {
            r_[v] = Fixed(v, red_);
            g_[v] = Fixed(v, green_);
            b_[v] = Fixed(v, blue_);
        }
    }

    std::uint8_t of(const std::uint8_t* p) const {
        const std::uint64_t sum = std::uint64_t(b_[p[0]]) + g_[p[1]] + r_[p[2]];
        const std::uint32_t fraction = std::uint32_t(sum & (kOne - 1));
        std::uint64_t level = (sum + kOne / 2) >> kBits;
        if (fraction + kSlack >= kOne / 2 && fraction <= kOne / 2 + kSlack) {
            const double exact = double(p[0]) * double(blue_) + double(p[1]) * double(green_) +
                                 double(p[2]) * double(red_);
            level = std::uint64_t(std::max(0.0, std::nearbyint(exact)));
        }
        // A grey of premultiplied colour never rises above the pixel's alpha.
        return std::uint8_t(std::min<std::uint64_t>(level, p[3]));
    }

  private:
    static constexpr int kBits = 22;
    static constexpr std::uint32_t kOne = 1u << kBits;
    static constexpr std::uint32_t kSlack = 4;
    static std::uint32_t Fixed(int v, float weight) {
        return std::uint32_t(std::llround(double(v) * double(weight) * double(kOne)));
    }
    float red_, green_, blue_;
    std::uint32_t r_[256], g_[256], b_[256];
};

}  // namespace

bool cImage32::MakeGrayScale(int Formula) {
    if (!bits_ || Formula == -1) return false;
    const GreyLevels grey(Formula);
    std::uint8_t* p = bits_;
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[3] == 0) continue;
        const std::uint8_t g = grey.of(p);
        p[0] = g;
        p[1] = g;
        p[2] = g;
    }
    return true;
}

bool cImage32::MakeImageInverse() {
    if (!bits_) return false;
    std::uint8_t* p = bits_;
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint32_t v = LoadPixel(p);
        if ((v & kAlphaMask) == kAlphaMask) {
            StorePixel(p, v ^ 0x00FFFFFFu);  // 255 - c on each colour byte
        } else if (v & kAlphaMask) {
            const std::uint8_t a = p[3];
            // Guards pixels whose colour already exceeds their alpha (not premultiplied).
            p[0] = std::uint8_t(a - std::min(p[0], a));
            p[1] = std::uint8_t(a - std::min(p[1], a));
            p[2] = std::uint8_t(a - std::min(p[2], a));
        }
    }
    return true;
}

bool cImage32::MakeTransparent(std::int32_t TransparentColor, bool Revert) {
    if (!bits_) return false;
    const std::uint32_t key = OpaquePixelOf(TransparentColor);
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    std::uint8_t* p = bits_;
    if (!Revert) {
        bool changed = false;
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            if (LoadPixel(p) == key) {
                StorePixel(p, 0);
                changed = true;
            }
        }
        if (changed) {
            // Partial alpha that was there stays described, or the writers would drop it.
            alpha_ = std::max<std::int32_t>(alpha_, AlphaSimple);
            if (imageType_ == itBitmap) imageType_ = itPremultipliedAlpha;
        }
        return true;
    }
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (LoadPixel(p) == 0) StorePixel(p, key);
    }
    alpha_ = AlphaKindOf(ConstByteView{bits_, scanWidth(), height_, scanWidth()});
    if (alpha_ == AlphaNone &&
        (imageType_ == itStraightAlpha || imageType_ == itPremultipliedAlpha)) {
        imageType_ = itBitmap;
    }
    return true;
}

bool cImage32::MirrorImage(bool MirrorAxisX, bool MirrorAxisY) {
    if (!bits_ || (!MirrorAxisX && !MirrorAxisY)) return false;
    int srcX = 0, srcY = 0;
    int destWidth = MirrorAxisX ? -width_ : width_;
    int destHeight = MirrorAxisY ? -height_ : height_;
    float noLight = 0;
    ByteArray mirrored;
    if (!CreateMirroredCopy(srcX, srcY, width_, height_, destWidth, destHeight, mirrored, nullptr,
                            noLight)) {
        return false;
    }
    // The copy has the picture's own row layout.
    std::memcpy(bits_, mirrored.data(), std::size_t(scanWidth()) * std::size_t(height_));
    return true;
}

bool cImage32::MakeLighterDarker(float Percent) {
    if (!(Percent >= -100 && Percent <= 100)) Percent = 0;
    if (Percent == 0 || !bits_) return false;
    ByteArray adjusted;
    int x = 0, y = 0;
    AdjustLightness(this, Percent, adjusted, x, y, width_, height_);
    const std::size_t bytes = std::size_t(scanWidth()) * std::size_t(height_);
    if (adjusted.size() != bytes) return false;  // no memory for the copy
    std::memcpy(bits_, adjusted.data(), bytes);
    return true;
}

bool cImage32::BlendToColor(std::int32_t BlendColor, int BlendOpacity) {
    if (!bits_) return false;
    if (BlendOpacity < 1) return true;
    const std::uint32_t op = std::uint32_t(std::min(BlendOpacity, 100));
    const std::uint32_t c = std::uint32_t(BlendColor);
    // The colour's part of every channel, in memory order B, G, R.
    const std::uint32_t toward[3] = {((c >> 16) & 0xFF) * op, ((c >> 8) & 0xFF) * op,
                                     (c & 0xFF) * op};
    const std::uint32_t keep = 100 - op;
    std::uint8_t* p = bits_;
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const std::uint32_t a = p[3];
        if (a == 0) continue;
        // The mix is scaled by the alpha once more, also for a channel already premultiplied:
        // a half-transparent pixel comes out darker than a plain blend would make it.
        for (int k = 0; k < 3; ++k)
            p[k] = std::uint8_t(a * (p[k] * keep + toward[k]) / 25500);
    }
    return true;
}

bool cImage32::CreateCheckerBoard(int CheckerSize, std::int32_t FirstColor,
                                  std::int32_t SecondColor) {
    if (!bits_ || CheckerSize < 1) return false;
    const bool wasSelected = previousSelection_ != 0;
    const gdi::HDC dc = LoadDIBinDC(true);
    if (!dc) return false;
    bool filled = true;
    {
        const GdiObject first(gdi::CreateSolidBrush(gdi::COLORREF(FirstColor)));
        const GdiObject second(gdi::CreateSolidBrush(gdi::COLORREF(SecondColor)));
        if (first && second) {
            const std::int64_t size = CheckerSize;
            std::int64_t rowIndex = 0;
            for (std::int64_t y = 0; y <= height_ - 1; y += size, ++rowIndex) {
                bool useFirst = rowIndex % 2 == 0;
                for (std::int64_t x = 0; x <= width_ - 1; x += size, useFirst = !useFirst) {
                    const gdi::RECT cell{gdi::LONG(x), gdi::LONG(y),
                                         gdi::LONG(std::min<std::int64_t>(x + size, width_)),
                                         gdi::LONG(std::min<std::int64_t>(y + size, height_))};
                    gdi::FillRect(dc, &cell, gdi::HBRUSH(useFirst ? first.get() : second.get()));
                }
            }
        } else {
            filled = false;
        }
    }
    if (!wasSelected) LoadDIBinDC(false);
    if (!filled) return false;
    // The fills leave alpha 0; the board is opaque.
    std::uint8_t* p = bits_;
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i, p += 4)
        p[3] = 255;
    alpha_ = AlphaNone;
    imageType_ = itCheckerBoard;
    return true;
}

}  // namespace zx::imaging
