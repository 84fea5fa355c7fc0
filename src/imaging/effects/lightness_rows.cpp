#include "imaging/effects/lightness_rows.h"

#include "imaging/render/pixel_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zx::imaging {

namespace detail {

namespace {
bool allowWide = true;

bool ProcessorHasWide() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
}  // namespace

bool WideVectors() {
    static const bool has = ProcessorHasWide();
    return has && allowWide;
}

void AllowWideVectors(bool allowed) {
    allowWide = allowed;
}

}  // namespace detail

LightnessRows::LightnessRows(float percent) : lighten_(percent > 0) {
    const float f = percent / 100.0f * 255.0f;
    for (int a = 0; a < 256; ++a) {
        // Halves go to the even neighbour under the default rounding mode.
        const double u = std::nearbyint(double(a) * double(f));
        step_[a] = int(u / 255.0);  // toward zero
    }
    // The size of the step grows with alpha along a line, give or take the roundings. Look for
    // a fixed-point line whose floor meets all 256 sizes exactly, with its slope and offset small
    // enough for 16-bit multiply-adds; the steps are then computed from the alpha in registers
    // instead of looked up one pixel at a time.
    const double slope = std::abs(double(f)) / 255.0;
    for (int shift = 22; shift >= 8 && !vectorised_; --shift) {
        const double ideal = std::ldexp(slope, shift);
        if (ideal > 32000) continue;
        for (std::int64_t m = std::max<std::int64_t>(0, std::int64_t(ideal) - 2);
             m <= std::int64_t(ideal) + 3 && m <= 32767 && !vectorised_; ++m) {
            std::int64_t lo = 0, hi = 32767;
            for (int a = 0; a < 256 && lo <= hi; ++a) {
                const std::int64_t t = std::abs(step_[a]);
                lo = std::max(lo, (t << shift) - a * m);
                hi = std::min(hi, ((t + 1) << shift) - 1 - a * m);
            }
            if (lo <= hi) {
                vectorised_ = true;
                m_ = int(m);
                k_ = int(lo);
                shift_ = shift;
            }
        }
    }
}

void LightnessRows::apply(const std::uint8_t* from, std::uint8_t* to, std::size_t count) const {
    std::size_t i = 0;
    if (vectorised_ && detail::WideVectors())
        i = detail::LightnessWide(from, to, count, {m_, k_, shift_, lighten_});
#if defined(__SSE2__)
    if (vectorised_) {
        const __m128i withOne = _mm_set1_epi32(0x00010000);  // words alpha, 1
        const __m128i line = _mm_set1_epi32(m_ | k_ << 16);
        const __m128i shift = _mm_cvtsi32_si128(shift_);
        const __m128i spread = _mm_set1_epi32(0x00010101);  // words 0x0101 and 0x0001
        const __m128i alphaByte = _mm_set1_epi32(std::int32_t(0xFF000000u));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= count; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4));
            const __m128i a = _mm_srli_epi32(v, 24);
            const __m128i t = _mm_srl_epi32(_mm_madd_epi16(_mm_or_si128(a, withOne), line), shift);
            // The step on the three colour bytes, 0 on the alpha byte.
            const __m128i steps = _mm_mullo_epi16(_mm_or_si128(t, _mm_slli_epi32(t, 16)), spread);
            __m128i out;
            if (lighten_) {
                // The alpha on the colour bytes as the cap; 255 everywhere for alpha 0, whose
                // step is 0, so that such pixels come out as they went in.
                const __m128i cap =
                    _mm_or_si128(_mm_mullo_epi16(_mm_or_si128(a, _mm_slli_epi32(a, 16)), spread),
                                 _mm_or_si128(_mm_cmpeq_epi32(a, zero), alphaByte));
                out = _mm_min_epu8(_mm_adds_epu8(v, steps), cap);
            } else {
                out = _mm_subs_epu8(v, steps);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4), out);
        }
    }
#endif
    for (; i < count; ++i) {
        const std::uint8_t* p = from + i * 4;
        std::uint8_t* q = to + i * 4;
        const int a = p[3];
        if (a == 0) {
            if (q != p) std::memcpy(q, p, 4);
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const int c = p[k] + step_[a];
            q[k] = std::uint8_t(lighten_ ? std::min(c, a) : std::clamp(c, 0, 255));
        }
        q[3] = std::uint8_t(a);
    }
}

}  // namespace zx::imaging
