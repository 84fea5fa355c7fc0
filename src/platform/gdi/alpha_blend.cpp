// AlphaBlend: a source rectangle laid over a destination rectangle with a constant opacity
// and, optionally, the source's own premultiplied alpha.
//
// Every division by 255 rounds to nearest, computed exactly as (t + 128 + ((t + 128) >> 8)) >> 8
// for t <= 255 * 255. With a = SourceConstantAlpha:
// - AlphaFormat 0:            d = (s * a + d * (255 - a)) / 255 for B, G, R and A alike.
// - AlphaFormat AC_SRC_ALPHA: s' = s * a / 255 for all four channels, then
//                             d = s' + d * (255 - s'A) / 255, each channel saturating at 255.
//   A source pixel of alpha 0 with colour therefore adds its colour: the program's brightening
//   effects draw with ordinary calls (which leave alpha 0) and rely on this.
// Sources without an alpha byte (24-bit and smaller) are read as opaque (alpha 255), so only
// the constant opacity acts on them. A 24-bit or smaller destination keeps only the colour.
// When the sizes differ the source is sampled at the pixel under each destination pixel's
// centre, whatever the DC's stretch mode.
#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zx::gdi {

namespace {

using detail::Bitmap;

// Two channels at once: `lanes` holds two bytes in 0x00FF00FF, each multiplied by f (<= 255)
// and divided by 255 with rounding; no lane can carry into the next.
inline std::uint32_t mulDiv255x2(std::uint32_t lanes, std::uint32_t f) {
    const std::uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline std::uint32_t mixConstant(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t na = 255 - a;
    const auto mix = [&](std::uint32_t sl, std::uint32_t dl) {
        const std::uint32_t t = sl * a + dl * na + 0x00800080u;  // each lane <= 65153
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return mix(s & 0x00FF00FFu, d & 0x00FF00FFu) |
           (mix((s >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu) << 8);
}

inline std::uint32_t overPremultiplied(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t srb = s & 0x00FF00FFu, sag = (s >> 8) & 0x00FF00FFu;
    if (a != 255) {
        srb = mulDiv255x2(srb, a);
        sag = mulDiv255x2(sag, a);
    }
    const std::uint32_t inverse = 255 - (sag >> 16);
    std::uint32_t rb = srb + mulDiv255x2(d & 0x00FF00FFu, inverse);
    std::uint32_t ag = sag + mulDiv255x2((d >> 8) & 0x00FF00FFu, inverse);
    // Each lane is at most 510: a lane with bit 8 set becomes 255.
    rb = (rb | (0x01000100u - ((rb >> 8) & 0x00010001u))) & 0x00FF00FFu;
    ag = (ag | (0x01000100u - ((ag >> 8) & 0x00010001u))) & 0x00FF00FFu;
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// Eight 16-bit lanes: t / 255 rounded for t <= 255 * 255, as ((t + 128) * 257) >> 16, which
// equals the (t + 128 + ((t + 128) >> 8)) >> 8 of the scalar code.
inline __m128i div255(__m128i t) {
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
inline __m128i mulDiv255(__m128i x, __m128i y) {
    return div255(_mm_mullo_epi16(x, y));
}
// The alpha lane of each of the two pixels copied into all four of its lanes.
inline __m128i spreadAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}
#endif

void blendRowConstant(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                      std::uint32_t a) {
    if (a == 255) {
        std::memmove(dst, src, n * 4);
        return;
    }
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i va = _mm_set1_epi16(short(a)), vna = _mm_set1_epi16(short(255 - a));
    const auto mix = [&](__m128i s, __m128i d) {
        return div255(_mm_add_epi16(_mm_mullo_epi16(s, va), _mm_mullo_epi16(d, vna)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        dst[i] = mixConstant(src[i], dst[i], a);
}

void blendRowPremultiplied(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                           std::uint32_t a) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i va = _mm_set1_epi16(short(a)), v255 = _mm_set1_epi16(255);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four empty source pixels leave the destination as it is; four opaque ones at full
        // opacity replace it. Both are common in button pictures.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        if (a == 255 && _mm_movemask_epi8(
                            _mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        if (a != 255) {
            slo = mulDiv255(slo, va);
            shi = mulDiv255(shi, va);
        }
        const __m128i dlo =
            mulDiv255(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(v255, spreadAlpha(slo)));
        const __m128i dhi =
            mulDiv255(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(v255, spreadAlpha(shi)));
        // Packing with unsigned saturation is the saturating add.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi)));
    }
#endif
    for (; i < n; ++i)
        dst[i] = overPremultiplied(src[i], dst[i], a);
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n, std::uint32_t a,
              bool perPixel) {
    if (perPixel)
        blendRowPremultiplied(dst, src, n, a);
    else
        blendRowConstant(dst, src, n, a);
}

}  // namespace

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, BLENDFUNCTION blend) try {
    detail::DC* dc = detail::findDC(dst);
    const detail::DC* sdc = detail::findDC(src);
    if (!dc || !sdc) return false;
    Bitmap* target = detail::surfaceOf(*dc);
    const Bitmap* from = detail::surfaceOf(*sdc);
    if (!target || !from) return false;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return false;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return false;
    if (xSrc < 0 || ySrc < 0 || std::int64_t(xSrc) + srcWidth > from->width ||
        std::int64_t(ySrc) + srcHeight > from->height)
        return false;

    const std::vector<RECT> rects = detail::drawableRects(
        *dc, *target, detail::clampedRect(x, y, std::int64_t(x) + width, std::int64_t(y) + height));
    const std::uint32_t a = blend.SourceConstantAlpha;
    if (rects.empty() || a == 0) return true;  // opacity 0 changes nothing in either format
    const bool perPixel = blend.AlphaFormat == AC_SRC_ALPHA;

    const RECT area{xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight};
    const detail::SourcePixels source(*from, area, from == target, 255);
    const bool stretchX = width != srcWidth, stretchY = height != srcHeight;
    detail::NearestMap xs, ys;
    if (stretchX)
        xs =
            detail::mapNearest({x, width, xSrc, srcWidth}, 0, target->width, xSrc, xSrc + srcWidth);
    if (stretchY)
        ys = detail::mapNearest({y, height, ySrc, srcHeight}, 0, target->height, ySrc,
                                ySrc + srcHeight);

    std::vector<std::uint32_t> gathered, under;
    for (const RECT& r : rects) {
        const LONG count = r.right - r.left;
        if (stretchX) gathered.resize(std::size_t(count));
        if (target->bitsPixel != 32) under.resize(std::size_t(count));
        for (LONG row = r.top; row < r.bottom; ++row) {
            const std::uint32_t* s = source.row(stretchY ? ys[row] : row - y + ySrc);
            if (stretchX) {
                const LONG* sx = xs.source.data() + (r.left - xs.begin);
                for (LONG i = 0; i < count; ++i)
                    gathered[std::size_t(i)] = s[sx[i] - xSrc];
                s = gathered.data();
            } else {
                s += r.left - x;
            }
            if (target->bitsPixel == 32) {
                blendRow(detail::pixels32(*target, row) + r.left, s, std::size_t(count), a,
                         perPixel);
            } else {
                detail::loadRow(*target, row, r.left, count, under.data(), 0);
                blendRow(under.data(), s, std::size_t(count), a, perPixel);
                detail::storeRow(*target, row, r.left, count, under.data());
            }
        }
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace zx::gdi
