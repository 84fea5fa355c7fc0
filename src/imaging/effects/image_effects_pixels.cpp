// Effects that rewrite the picture's pixels in place: grey scale, inverse, one colour made
// transparent and back, the background of one colour around a figure made transparent,
// mirroring, lighter or darker, a blend toward a colour, and the checkerboard fill.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/effects/grayscale_weights.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/render/pixel_kernels.h"
#include "imaging/render/resample.h"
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

// Grey levels, exact and branch-free. Every weight of the formulas is a float in [2^-4, 1), so
// it is a whole number of 1/2^27 and each weighted sum of bytes is a whole number S of 1/2^27
// below 2^37: the sum a double would make is that number exactly. S is taken apart as
// 2^14 H + L, where H sums the bytes times the top 13 bits of each weight and L times the low
// 14 bits; both fit 32 bits, and 16-bit multiply-adds make them four pixels at a time. The
// rounding to the nearest level, halves to the even one, only needs T = H + L / 2^14 and
// whether L / 2^14 left a remainder: S / 2^27 is exactly one half above a whole number when T
// is in its 2^13 step at 2^12 and nothing remained.
class GreyLevels {
  public:
    explicit GreyLevels(int formula) {
        GetGrayscaleWeights(formula, red_, green_, blue_);
        split_ = Split(blue_, parts_.high[0], parts_.low[0]) &&
                 Split(green_, parts_.high[1], parts_.low[1]) &&
                 Split(red_, parts_.high[2], parts_.low[2]);
    }

    // Greys `count` pixels in place; pixels of alpha 0 stay as they are.
    void row(std::uint32_t* px, std::size_t count) const {
        std::size_t i = 0;
        if (split_ && detail::WideVectors()) i = detail::GreyWide(px, count, parts_);
#if defined(__SSE2__)
        if (split_) {
            const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
            const __m128i highBR = _mm_set1_epi32(parts_.high[0] | parts_.high[2] << 16);
            const __m128i highG = _mm_set1_epi32(parts_.high[1]);
            const __m128i lowBR = _mm_set1_epi32(parts_.low[0] | parts_.low[2] << 16);
            const __m128i lowG = _mm_set1_epi32(parts_.low[1]);
            const __m128i remainderBits = _mm_set1_epi32(0x3FFF);
            const __m128i one = _mm_set1_epi32(1);
            const __m128i half = _mm_set1_epi32(0x1000);
            const __m128i spread = _mm_set1_epi32(0x00010101);  // words 0x0101 and 0x0001
            const __m128i alphaByte = _mm_set1_epi32(std::int32_t(kAlphaMask));
            const __m128i zero = _mm_setzero_si128();
            for (; i + 4 <= count; i += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
                const __m128i br = _mm_and_si128(v, lowBytes);  // words blue, red
                const __m128i ga = _mm_srli_epi16(v, 8);        // words green, alpha
                const __m128i h =
                    _mm_add_epi32(_mm_madd_epi16(br, highBR), _mm_madd_epi16(ga, highG));
                const __m128i l =
                    _mm_add_epi32(_mm_madd_epi16(br, lowBR), _mm_madd_epi16(ga, lowG));
                const __m128i t = _mm_add_epi32(h, _mm_srli_epi32(l, 14));
                // 1 exactly when the sum is a half above an even level: then it rounds down.
                const __m128i exactHalf = _mm_cmpeq_epi32(_mm_and_si128(l, remainderBits), zero);
                const __m128i toEven =
                    _mm_andnot_si128(_mm_srli_epi32(t, 13), _mm_and_si128(exactHalf, one));
                __m128i level = _mm_srli_epi32(_mm_sub_epi32(_mm_add_epi32(t, half), toEven), 13);
                // Never above the alpha of premultiplied colour.
                const __m128i a = _mm_srli_epi32(v, 24);
                level = _mm_min_epi16(level, a);
                const __m128i grey =
                    _mm_mullo_epi16(_mm_or_si128(level, _mm_slli_epi32(level, 16)), spread);
                const __m128i keep = _mm_or_si128(_mm_cmpeq_epi32(a, zero), alphaByte);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i),
                                 _mm_or_si128(grey, _mm_and_si128(v, keep)));
            }
        }
#endif
        for (; i < count; ++i) {
            if (px[i] >> 24) px[i] = exact(px[i]);
        }
    }

  private:
    // A weight as (high 2^14 + low) / 2^27; false when it is no whole number of 1/2^27 below 1.
    static bool Split(float weight, int& high, int& low) {
        const double scaled = std::ldexp(double(weight), 27);
        if (!(scaled >= 0 && scaled < 134217728.0) || scaled != std::floor(scaled)) return false;
        const auto n = std::uint32_t(scaled);
        high = int(n >> 14);
        low = int(n & 0x3FFF);
        return true;
    }
    // The products of bytes and float weights are exact in double, and so is their sum.
    std::uint32_t exact(std::uint32_t v) const {
        const double sum = double(v & 0xFF) * double(blue_) +
                           double((v >> 8) & 0xFF) * double(green_) +
                           double((v >> 16) & 0xFF) * double(red_);
        const std::uint32_t a = v >> 24;
        const std::uint32_t level = std::min(std::uint32_t(std::max(0.0, std::nearbyint(sum))), a);
        return (v & kAlphaMask) | level * 0x010101u;
    }
    float red_, green_, blue_;
    detail::GreyParts parts_ = {};  // blue, green, red
    bool split_ = false;
};

// What a picture that has just had pixels made transparent is: partial alpha that was there
// stays described, or the writers would drop it.
void DescribeCleared(std::int32_t& alpha, std::int32_t& imageType) {
    alpha = std::max<std::int32_t>(alpha, AlphaSimple);
    if (imageType == itBitmap) imageType = itPremultipliedAlpha;
}

}  // namespace

bool cImage32::MakeGrayScale(int Formula) {
    if (!bits_ || Formula == -1) return false;
    const GreyLevels grey(Formula);
    grey.row(reinterpret_cast<std::uint32_t*>(bits_), std::size_t(width_) * std::size_t(height_));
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
        if (changed) DescribeCleared(alpha_, imageType_);
        return true;
    }
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (LoadPixel(p) == 0) StorePixel(p, key);
    }
    alpha_ = AlphaKindOf(ConstPixelByteGrid{bits_, scanWidth(), height_, scanWidth()});
    if (alpha_ == AlphaNone &&
        (imageType_ == itStraightAlpha || imageType_ == itPremultipliedAlpha)) {
        imageType_ = itBitmap;
    }
    return true;
}

bool cImage32::MakeTransparentAround(std::int32_t TransparentColor,
                                     std::span<const std::uint8_t> Seeds) {
    if (!bits_) return false;
    const std::size_t width = std::size_t(width_), height = std::size_t(height_);
    const std::size_t count = width * height;
    if (!Seeds.empty() && Seeds.size() != count) return false;
    const std::uint32_t key = OpaquePixelOf(TransparentColor);
    const auto* px = reinterpret_cast<const std::uint32_t*>(bits_);
    try {
        // Marked first and cleared at the end, so that a fill that runs out of memory leaves
        // the picture as it was.
        std::vector<std::uint8_t> gone(count, 0);
        const auto open = [&](std::size_t i) { return !gone[i] && px[i] == key; };
        // A scan-line fill: each popped point takes the whole run of open pixels around it in
        // its row, and every run of open pixels beside that run, above and below, is pushed
        // once by its first pixel.
        std::vector<std::size_t> starts;
        const auto fillFrom = [&](std::size_t start) {
            if (!open(start)) return;
            starts.push_back(start);
            while (!starts.empty()) {
                const std::size_t at = starts.back();
                starts.pop_back();
                if (!open(at)) continue;
                const std::size_t row = at / width, rowStart = row * width;
                std::size_t left = at, right = at + 1;
                while (left > rowStart && open(left - 1))
                    --left;
                while (right < rowStart + width && open(right))
                    ++right;
                std::fill(gone.begin() + std::ptrdiff_t(left), gone.begin() + std::ptrdiff_t(right),
                          std::uint8_t(1));
                for (const std::size_t next : {row - 1, row + 1}) {
                    if (next >= height) continue;  // row 0 has none before it: 0 - 1 wraps past
                    bool inRun = false;
                    for (std::size_t x = left - rowStart; x < right - rowStart; ++x) {
                        const bool o = open(next * width + x);
                        if (o && !inRun) starts.push_back(next * width + x);
                        inRun = o;
                    }
                }
            }
        };
        for (std::size_t x = 0; x < width; ++x) {
            fillFrom(x);
            fillFrom((height - 1) * width + x);
        }
        for (std::size_t r = 0; r < height; ++r) {
            fillFrom(r * width);
            fillFrom(r * width + width - 1);
        }
        // Seeds count rows from the top, memory from the bottom.
        for (std::size_t y = 0; y < height && !Seeds.empty(); ++y)
            for (std::size_t x = 0; x < width; ++x)
                if (Seeds[y * width + x]) fillFrom((height - 1 - y) * width + x);

        bool changed = false;
        std::uint8_t* p = bits_;
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            if (gone[i]) {
                StorePixel(p, 0);
                changed = true;
            }
        }
        if (changed) DescribeCleared(alpha_, imageType_);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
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
