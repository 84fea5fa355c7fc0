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

// Grey levels in fixed point with 15 fraction bits, branch-free so that the loop over a run of
// pixels vectorises. The weights in 1/32768 are each within half a unit of the real ones, so a
// sum lands within 383 units of the exact one: when its fraction lies farther than that from
// one half, it rounds exactly as the exact sum does. The few sums next to a half are worked out
// again in floating point, where halves go to the even neighbour.
class GreyLevels {
  public:
    static constexpr int kRun = 256;

    explicit GreyLevels(int formula) {
        GetGrayscaleWeights(formula, red_, green_, blue_);
        r_ = Fixed(red_);
        g_ = Fixed(green_);
        b_ = Fixed(blue_);
    }

    // Greys `count` (at most kRun) pixels in place; pixels of alpha 0 stay as they are.
    void run(std::uint32_t* px, int count) const {
        std::uint32_t original[kRun];
        std::uint8_t doubtful[kRun];
        std::memcpy(original, px, std::size_t(count) * 4);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = original[i];
            const std::uint32_t a = v >> 24;
            const std::uint32_t sum =
                (v & 0xFF) * b_ + ((v >> 8) & 0xFF) * g_ + ((v >> 16) & 0xFF) * r_;
            const std::uint32_t fraction = sum & (kOne - 1);
            std::uint32_t level = (sum >> kBits) + (fraction > kOne / 2 ? 1 : 0);
            level = level < a ? level : a;  // never above the alpha of premultiplied colour
            doubtful[i] = fraction - (kOne / 2 - kSlack) <= 2 * kSlack ? 1 : 0;
            px[i] = a ? (v & kAlphaMask) | level * 0x010101u : v;
        }
        for (int i = 0; i < count; ++i) {
            if (doubtful[i] && (original[i] >> 24)) px[i] = exact(original[i]);
        }
    }

  private:
    static constexpr int kBits = 15;
    static constexpr std::uint32_t kOne = 1u << kBits;
    static constexpr std::uint32_t kSlack = 383;
    static std::uint32_t Fixed(float weight) {
        return std::uint32_t(std::lround(double(weight) * double(kOne)));
    }
    std::uint32_t exact(std::uint32_t v) const {
        const double sum = double(v & 0xFF) * double(blue_) +
                           double((v >> 8) & 0xFF) * double(green_) +
                           double((v >> 16) & 0xFF) * double(red_);
        const std::uint32_t a = v >> 24;
        const std::uint32_t level = std::min(std::uint32_t(std::max(0.0, std::nearbyint(sum))), a);
        return (v & kAlphaMask) | level * 0x010101u;
    }
    float red_, green_, blue_;
    std::uint32_t r_, g_, b_;
};

}  // namespace

bool cImage32::MakeGrayScale(int Formula) {
    if (!bits_ || Formula == -1) return false;
    const GreyLevels grey(Formula);
    auto* px = reinterpret_cast<std::uint32_t*>(bits_);
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; i += GreyLevels::kRun) {
        grey.run(px + i, int(std::min<std::size_t>(GreyLevels::kRun, count - i)));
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
