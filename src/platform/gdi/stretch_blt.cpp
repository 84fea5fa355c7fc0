// StretchBlt: a copy of a source rectangle onto a destination rectangle of any size.
//
// The destination DC's stretch mode decides how pixels are sampled. COLORONCOLOR (and the two
// mono modes, which colour surfaces treat alike) takes for each destination pixel the source
// pixel under its centre. HALFTONE decides per axis: the same size copies exactly, shrinking
// averages the covered source area (partial pixels weighted by how much of them is covered),
// growing interpolates bilinearly between pixel centres, clamped at the edges of the source
// rectangle so that neighbours outside it never bleed in; then the DC's colour adjustment is
// applied to what is written.
//
// The source rectangle is cut to the source surface: destination pixels whose centres map
// outside the surface are left alone, so the picture shrinks with the part that exists.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/color_adjust.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zx::gdi {

namespace {

using detail::AxisSpan;
using detail::Bitmap;
using detail::ColorAdjust;
using detail::NearestMap;
using detail::SourcePixels;

constexpr int kWeightBits = 14;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

// How HALFTONE samples one axis: for each drawn destination pixel, a few source pixels whose
// weights add up to exactly kWeightOne, so a flat area stays flat.
struct FilterTaps {
    std::vector<std::uint32_t> first;  // taps of drawn pixel i are [first[i], first[i + 1])
    std::vector<LONG> source;
    std::vector<std::uint32_t> weight;
};

FilterTaps halftoneTaps(const AxisSpan& axis, const NearestMap& drawn, LONG sLow, LONG sHigh) {
    const std::int64_t w = axis.dstSize(), ws = axis.srcSize();
    // Positions along the source span that lie on the surface.
    const std::pair<std::int64_t, std::int64_t> inside =
        axis.srcExtent > 0 ? std::pair{sLow - axis.src, sHigh - 1 - axis.src}
                           : std::pair{axis.src - (sHigh - 1), axis.src - sLow};
    FilterTaps taps;
    taps.first.reserve(std::size_t(drawn.end - drawn.begin) + 1);
    const auto add = [&](std::int64_t m, std::uint32_t weight) {
        if (weight == 0) return;
        taps.source.push_back(LONG(std::clamp<std::int64_t>(axis.srcAt(m), sLow, sHigh - 1)));
        taps.weight.push_back(weight);
    };
    for (LONG x = drawn.begin; x < drawn.end; ++x) {
        taps.first.push_back(std::uint32_t(taps.source.size()));
        const std::int64_t k = axis.dstIndex(x);
        if (w == ws) {
            add(k, kWeightOne);
        } else if (w < ws) {
            // Pixel k covers [k * ws, (k + 1) * ws) in units of 1/w source pixel. Each covered
            // source pixel gets the difference of the rounded running total, so the weights
            // always add up to kWeightOne. Parts beyond the surface count as its edge pixel,
            // which the first and last pixel inside take whole (however large the rectangle).
            const std::int64_t lo = k * ws, hi = lo + ws;
            const auto total = [ws](std::int64_t p) {
                return std::uint32_t((p * kWeightOne + ws / 2) / ws);
            };
            const std::int64_t first = std::max(lo / w, inside.first);
            const std::int64_t last = std::min((hi - 1) / w, inside.second);
            for (std::int64_t m = first; m <= last; ++m) {
                const std::int64_t a = m == first ? 0 : m * w - lo;
                const std::int64_t b = m == last ? ws : (m + 1) * w - lo;
                add(m, total(b) - total(a));
            }
        } else {
            // Centre-aligned: u = (k + 1/2) * ws / w - 1/2, held as u * 2w.
            const std::int64_t u2 = (2 * k + 1) * ws - w;
            const std::int64_t m = u2 <= 0 ? 0 : u2 / (2 * w);
            if (u2 <= 0 || m >= ws - 1) {
                add(u2 <= 0 ? 0 : ws - 1, kWeightOne);
            } else {
                const auto f = std::uint32_t(((u2 % (2 * w)) * kWeightOne + w) / (2 * w));
                add(m, kWeightOne - f);
                add(m + 1, f);
            }
        }
    }
    taps.first.push_back(std::uint32_t(taps.source.size()));
    return taps;
}

// Where a finished row goes: straight into 32-bit surfaces, through a scratch row otherwise.
class RowWriter {
  public:
    explicit RowWriter(Bitmap& target) : target_(target) {}
    std::uint32_t* begin(LONG y, LONG left, LONG count) {
        y_ = y;
        left_ = left;
        count_ = count;
        if (target_.bitsPixel == 32) return detail::pixels32(target_, y) + left;
        scratch_.resize(std::size_t(count));
        return scratch_.data();
    }
    void finish(const ColorAdjust& adjust) {
        std::uint32_t* row =
            target_.bitsPixel == 32 ? detail::pixels32(target_, y_) + left_ : scratch_.data();
        adjust.apply(row, std::size_t(count_));
        if (target_.bitsPixel != 32) detail::storeRow(target_, y_, left_, count_, row);
    }

  private:
    Bitmap& target_;
    std::vector<std::uint32_t> scratch_;
    LONG y_ = 0, left_ = 0, count_ = 0;
};

void copyNearest(Bitmap& target, const std::vector<RECT>& rects, const SourcePixels& source,
                 const NearestMap& xs, const NearestMap& ys, bool straightRows,
                 const ColorAdjust& adjust) {
    RowWriter writer(target);
    const LONG srcLeft = source.area().left;
    for (const RECT& r : rects) {
        const LONG count = r.right - r.left;
        for (LONG y = r.top; y < r.bottom; ++y) {
            const std::uint32_t* from = source.row(ys[y]);
            std::uint32_t* out = writer.begin(y, r.left, count);
            if (straightRows) {
                std::memcpy(out, from + (xs[r.left] - srcLeft), std::size_t(count) * 4);
            } else {
                const LONG* sx = xs.source.data() + (r.left - xs.begin);
                for (LONG i = 0; i < count; ++i)
                    out[i] = from[sx[i] - srcLeft];
            }
            writer.finish(adjust);
        }
    }
}

// Sums of one row's pixels under the horizontal taps of destination pixels [d0, d0 + count):
// four channel sums per pixel, scaled by the taps' weights. `columns` holds four values per
// source column, the first being column c0.
template <typename In>
void sumAcross(const In* columns, LONG c0, const FilterTaps& tx, std::size_t d0, std::size_t count,
               std::uint32_t* sums) {
    for (std::size_t i = 0; i < count; ++i, sums += 4) {
        std::uint32_t acc[4] = {0, 0, 0, 0};
        for (std::uint32_t t = tx.first[d0 + i]; t < tx.first[d0 + i + 1]; ++t) {
            const In* c = columns + std::size_t(tx.source[t] - c0) * 4;
            const std::uint32_t w = tx.weight[t];
            for (int ch = 0; ch < 4; ++ch)
                acc[ch] += std::uint32_t(c[ch]) * w;
        }
        for (int ch = 0; ch < 4; ++ch)
            sums[ch] = acc[ch];
    }
}

// Sums scaled by kWeightOne (at most 255 * 2^14) rounded to 1/2^bits of a level.
template <int bits>
inline std::uint32_t keepBits(std::uint32_t sum) {
    return (sum + (1u << (kWeightBits - bits - 1))) >> (kWeightBits - bits);
}

inline std::uint32_t packRounded(const std::uint32_t* sums, int shift) {
    const std::uint32_t half = 1u << (shift - 1);
    return ((sums[0] + half) >> shift) | (((sums[1] + half) >> shift) << 8) |
           (((sums[2] + half) >> shift) << 16) | (((sums[3] + half) >> shift) << 24);
}

// One source row filtered across into sums kept to 1/128 of a level (at most 32640, so two of
// them weighted still fit the 16-bit multiply-add below). Taps of at most two source pixels
// (growing, or the same width) take a fast path.
void acrossToSevenBits(const std::uint8_t* row, LONG c0, const FilterTaps& tx, std::size_t d0,
                       std::size_t count, bool twoTaps, std::vector<std::uint32_t>& scratch,
                       std::int16_t* out) {
    if (!twoTaps) {
        scratch.resize(count * 4);
        sumAcross(row, c0, tx, d0, count, scratch.data());
        for (std::size_t n = 0; n < count * 4; ++n)
            out[n] = std::int16_t(keepBits<7>(scratch[n]));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t t = tx.first[d0 + i];
        const bool two = tx.first[d0 + i + 1] - t > 1;
        const std::uint8_t* p0 = row + std::size_t(tx.source[t] - c0) * 4;
        const std::uint8_t* p1 = two ? row + std::size_t(tx.source[t + 1] - c0) * 4 : p0;
        const std::uint32_t w0 = tx.weight[t], w1 = two ? tx.weight[t + 1] : 0;
#if defined(__SSE2__)
        std::int32_t v0, v1;
        std::memcpy(&v0, p0, 4);
        std::memcpy(&v1, p1, 4);
        const __m128i zero = _mm_setzero_si128();
        const __m128i pairs = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v0), zero),
                                                 _mm_unpacklo_epi8(_mm_cvtsi32_si128(v1), zero));
        __m128i sum = _mm_madd_epi16(pairs, _mm_set1_epi32(std::int32_t(w0 | (w1 << 16))));
        sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (kWeightBits - 8))),
                             kWeightBits - 7);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(sum, sum));
#else
        for (int ch = 0; ch < 4; ++ch)
            out[i * 4 + ch] = std::int16_t(keepBits<7>(p0[ch] * w0 + p1[ch] * w1));
#endif
    }
}

// Two rows of sums kept to 1/128 of a level, mixed by weights that add up to kWeightOne and
// rounded into bytes.
void mixRows(const std::int16_t* a, std::uint32_t wa, const std::int16_t* b, std::uint32_t wb,
             std::size_t n, std::uint8_t* out) {
    constexpr int shift = kWeightBits + 7;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(std::int32_t(wa | (wb << 16)));
    const __m128i half = _mm_set1_epi32(1 << (shift - 1));
    const auto mix = [&](__m128i pairs) {
        return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weights), half), shift);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + 8));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 8));
        const __m128i lo =
            _mm_packs_epi32(mix(_mm_unpacklo_epi16(a0, b0)), mix(_mm_unpackhi_epi16(a0, b0)));
        const __m128i hi =
            _mm_packs_epi32(mix(_mm_unpacklo_epi16(a1, b1)), mix(_mm_unpackhi_epi16(a1, b1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        out[i] = std::uint8_t(
            (std::uint32_t(a[i]) * wa + std::uint32_t(b[i]) * wb + (1u << (shift - 1))) >> shift);
}

// HALFTONE filtering, one destination row at a time. The taps across cost most, so they run
// over whichever rows are fewer. When the height shrinks or stays, each destination row first
// sums its source rows and then filters across. When it grows, each source row is filtered
// across once (a few are kept, as neighbouring destination rows share them) and destination
// rows mix two of those. An axis that filters alone rounds once, at the end; when both filter,
// the sums between the passes are kept to 1/256 of a level (1/128 when the height grows).
void filterHalftone(Bitmap& target, const std::vector<RECT>& rects, const SourcePixels& source,
                    const NearestMap& xs, const NearestMap& ys, const FilterTaps& tx,
                    const FilterTaps& ty, bool heightGrows, bool widthShrinks,
                    const ColorAdjust& adjust) {
    RowWriter writer(target);
    const LONG srcLeft = source.area().left;
    const auto sourceBytes = [&](LONG row, LONG column) {
        return reinterpret_cast<const std::uint8_t*>(source.row(row) + (column - srcLeft));
    };
    const bool xSingle = tx.source.size() + 1 == tx.first.size();
    std::vector<std::uint32_t> sums, across;

    for (const RECT& r : rects) {
        const std::size_t d0 = std::size_t(r.left - xs.begin);
        const std::size_t count = std::size_t(r.right - r.left);
        const auto [lo, hi] = std::minmax_element(tx.source.begin() + tx.first[d0],
                                                  tx.source.begin() + tx.first[d0 + count]);
        const LONG c0 = *lo, columns = *hi - *lo + 1;

        if (!heightGrows) {
            sums.resize(std::size_t(columns) * 4);
            across.resize(count * 4);
            for (LONG y = r.top; y < r.bottom; ++y) {
                std::fill(sums.begin(), sums.end(), 0u);
                const std::size_t j = std::size_t(y - ys.begin);
                for (std::uint32_t t = ty.first[j]; t < ty.first[j + 1]; ++t) {
                    const std::uint8_t* p = sourceBytes(ty.source[t], c0);
                    const std::uint32_t w = ty.weight[t];
                    std::uint32_t* sum = sums.data();
                    for (std::size_t n = 0; n < sums.size(); ++n)
                        sum[n] += p[n] * w;
                }
                std::uint32_t* out = writer.begin(y, r.left, LONG(count));
                if (xSingle) {  // the width is copied: round the vertical sums once
                    for (std::size_t i = 0; i < count; ++i)
                        out[i] = packRounded(
                            sums.data() + std::size_t(tx.source[tx.first[d0 + i]] - c0) * 4,
                            kWeightBits);
                } else {
                    // Exact when the height is copied: a single tap's sums are whole levels.
                    for (std::uint32_t& v : sums)
                        v = keepBits<8>(v);
                    sumAcross(sums.data(), c0, tx, d0, count, across.data());
                    for (std::size_t i = 0; i < count; ++i)
                        out[i] = packRounded(across.data() + i * 4, kWeightBits + 8);
                }
                writer.finish(adjust);
            }
            continue;
        }

        struct Slot {
            LONG row = -1;
            std::uint64_t used = 0;
            std::vector<std::int16_t> sums;
        };
        Slot slots[4];
        std::uint64_t clock = 0;
        const auto filtered = [&](LONG row) -> const std::int16_t* {
            Slot* slot = &slots[0];
            for (Slot& s : slots) {
                if (s.row == row) {
                    s.used = ++clock;
                    return s.sums.data();
                }
                if (s.used < slot->used) slot = &s;
            }
            slot->row = row;
            slot->used = ++clock;
            slot->sums.resize(count * 4);
            acrossToSevenBits(sourceBytes(row, c0), c0, tx, d0, count, !widthShrinks, sums,
                              slot->sums.data());
            return slot->sums.data();
        };
        for (LONG y = r.top; y < r.bottom; ++y) {
            // Growing: one or two source rows.
            const std::size_t j = std::size_t(y - ys.begin);
            const std::uint32_t t = ty.first[j];
            const bool two = ty.first[j + 1] - t > 1;
            const std::int16_t* a = filtered(ty.source[t]);
            const std::int16_t* b = two ? filtered(ty.source[t + 1]) : a;
            std::uint32_t* out = writer.begin(y, r.left, LONG(count));
            mixRows(a, ty.weight[t], b, two ? ty.weight[t + 1] : 0, count * 4,
                    reinterpret_cast<std::uint8_t*>(out));
            writer.finish(adjust);
        }
    }
}

}  // namespace

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop) try {
    if (rop != SRCCOPY) return false;
    detail::DC* dc = detail::findDC(dst);
    const detail::DC* sdc = detail::findDC(src);
    if (!dc || !sdc) return false;
    Bitmap* target = detail::surfaceOf(*dc);
    const Bitmap* from = detail::surfaceOf(*sdc);
    if (!target || !from) return false;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return false;

    const AxisSpan ax{x, width, xSrc, srcWidth};
    const AxisSpan ay{y, height, ySrc, srcHeight};
    const NearestMap xs = detail::mapNearest(ax, 0, target->width, 0, from->width);
    const NearestMap ys = detail::mapNearest(ay, 0, target->height, 0, from->height);
    if (xs.empty() || ys.empty()) return true;
    const std::vector<RECT> rects =
        detail::drawableRects(*dc, *target, RECT{xs.begin, ys.begin, xs.end, ys.end});
    if (rects.empty()) return true;

    const RECT area =
        detail::intersect(detail::clampedRect(ax.srcLow(), ay.srcLow(), ax.srcLow() + ax.srcSize(),
                                              ay.srcLow() + ay.srcSize()),
                          from->bounds());
    // Sources without an alpha byte write alpha 0, as every copy that is not alpha-aware does.
    const SourcePixels source(*from, area, from == target, 0);

    const bool halftone = dc->stretchMode == HALFTONE;
    const ColorAdjust adjust(halftone ? dc->colorAdjustment : COLORADJUSTMENT{});
    const bool sameSize = ax.dstSize() == ax.srcSize() && ay.dstSize() == ay.srcSize();
    if (!halftone || sameSize) {
        copyNearest(*target, rects, source, xs, ys, ax.dstExtent == ax.srcExtent, adjust);
    } else {
        const FilterTaps tx = halftoneTaps(ax, xs, 0, from->width);
        const FilterTaps ty = halftoneTaps(ay, ys, 0, from->height);
        filterHalftone(*target, rects, source, xs, ys, tx, ty, ay.dstSize() > ay.srcSize(),
                       ax.dstSize() < ax.srcSize(), adjust);
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace zx::gdi
