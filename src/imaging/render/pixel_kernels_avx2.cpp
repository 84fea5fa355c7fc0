// Built for 256-bit vectors whatever the compiler's default; only called after WideVectors()
// said the processor has them, which is why that test lives in another file. Nothing but intrinsics
// is used here, so that no shared inline function gets compiled with these instructions and picked
// by the linker for other callers.
#include "imaging/render/pixel_kernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif

namespace zx::imaging::detail {

// The same steps as the 128-bit grey loop, eight pixels at a time.
std::size_t GreyWide(std::uint32_t* px, std::size_t count, const GreyParts& parts) {
    // Each lane is one pixel, blue lowest and alpha highest; this mask leaves blue and red as the
    // lane's 16-bit halves, matching how highBR and lowBR pack their weights, so each weight must
    // fit a signed 16-bit half.
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i highBR = _mm256_set1_epi32(parts.high[0] | parts.high[2] << 16);
    const __m256i highG = _mm256_set1_epi32(parts.high[1]);
    const __m256i lowBR = _mm256_set1_epi32(parts.low[0] | parts.low[2] << 16);
    const __m256i lowG = _mm256_set1_epi32(parts.low[1]);
    const __m256i remainderBits = _mm256_set1_epi32(0x3FFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i half = _mm256_set1_epi32(0x1000);
    const __m256i spread = _mm256_set1_epi32(0x00010101);
    const __m256i alphaByte = _mm256_set1_epi32(std::int32_t(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
        const __m256i br = _mm256_and_si256(v, lowBytes);
        // Green and alpha become the halves; highG and lowG are zero in the upper half, so alpha
        // adds nothing to either sum.
        const __m256i ga = _mm256_srli_epi16(v, 8);
        const __m256i h =
            _mm256_add_epi32(_mm256_madd_epi16(br, highBR), _mm256_madd_epi16(ga, highG));
        const __m256i l =
            _mm256_add_epi32(_mm256_madd_epi16(br, lowBR), _mm256_madd_epi16(ga, lowG));
        // The grey level in 1/8192 steps, h + l / 2^14, with the low 14 bits of l dropped here.
        const __m256i t = _mm256_add_epi32(h, _mm256_srli_epi32(l, 14));
        const __m256i exactHalf = _mm256_cmpeq_epi32(_mm256_and_si256(l, remainderBits), zero);
        // Rounds half to even: one is taken off before adding half only when nothing was dropped
        // from l and the whole part of t is even, so 100.5 gives 100 and 101.5 gives 102.
        const __m256i toEven =
            _mm256_andnot_si256(_mm256_srli_epi32(t, 13), _mm256_and_si256(exactHalf, one));
        __m256i level = _mm256_srli_epi32(_mm256_sub_epi32(_mm256_add_epi32(t, half), toEven), 13);
        const __m256i a = _mm256_srli_epi32(v, 24);
        // Caps the grey at alpha so that premultiplied pixels stay valid; both values sit in the
        // low halves.
        level = _mm256_min_epi16(level, a);
        // Multiplying the halves by 0x0101 and 0x0001 copies the level into blue, green and red,
        // leaving the alpha byte zero.
        const __m256i grey =
            _mm256_mullo_epi16(_mm256_or_si256(level, _mm256_slli_epi32(level, 16)), spread);
        // Alpha is always kept, and a pixel with alpha 0 keeps all four of its bytes.
        const __m256i keep = _mm256_or_si256(_mm256_cmpeq_epi32(a, zero), alphaByte);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i),
                            _mm256_or_si256(grey, _mm256_and_si256(v, keep)));
    }
    // A multiple of 8, at most count.
    return i;
}

// The same steps as the 128-bit lightness loop, eight pixels at a time.
std::size_t LightnessWide(const std::uint8_t* from, std::uint8_t* to, std::size_t count,
                          const LightnessLine& line) {
    const __m256i withOne = _mm256_set1_epi32(0x00010000);
    // With a constant 1 beside alpha, one madd gives a m + k per pixel; m and k must each fit a
    // signed 16-bit half.
    const __m256i mk = _mm256_set1_epi32(line.m | line.k << 16);
    const __m128i shift = _mm_cvtsi32_si128(line.shift);
    const __m256i spread = _mm256_set1_epi32(0x00010101);
    const __m256i alphaByte = _mm256_set1_epi32(std::int32_t(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    std::size_t i = 0;
    if (line.lighten) {
        for (; i + 8 <= count; i += 8) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i * 4));
            const __m256i a = _mm256_srli_epi32(v, 24);
            const __m256i t =
                _mm256_srl_epi32(_mm256_madd_epi16(_mm256_or_si256(a, withOne), mk), shift);
            // The step is copied into blue, green and red only, so it must stay at most 255, and
            // the saturating add or subtract leaves alpha as it was.
            const __m256i steps =
                _mm256_mullo_epi16(_mm256_or_si256(t, _mm256_slli_epi32(t, 16)), spread);
            // Colour is capped at alpha and alpha at 255, while alpha 0 lifts the cap. Example:
            // alpha 128, red 100, step 40 gives 140, capped to 128.
            const __m256i cap = _mm256_or_si256(
                _mm256_mullo_epi16(_mm256_or_si256(a, _mm256_slli_epi32(a, 16)), spread),
                _mm256_or_si256(_mm256_cmpeq_epi32(a, zero), alphaByte));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 4),
                                _mm256_min_epu8(_mm256_adds_epu8(v, steps), cap));
        }
    } else {
        for (; i + 8 <= count; i += 8) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i * 4));
            const __m256i a = _mm256_srli_epi32(v, 24);
            const __m256i t =
                _mm256_srl_epi32(_mm256_madd_epi16(_mm256_or_si256(a, withOne), mk), shift);
            const __m256i steps =
                _mm256_mullo_epi16(_mm256_or_si256(t, _mm256_slli_epi32(t, 16)), spread);
            // Subtraction stops at 0, so no cap is needed here.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 4), _mm256_subs_epu8(v, steps));
        }
    }
    return i;
}

}  // namespace zx::imaging::detail

#if defined(__clang__)
#pragma clang attribute pop
#endif

#else

namespace zx::imaging::detail {

// Without x86-64 and a GCC-style compiler no pixel is done here, leaving every pixel to the
// callers' loops.
std::size_t GreyWide(std::uint32_t*, std::size_t, const GreyParts&) {
    return 0;
}
std::size_t LightnessWide(const std::uint8_t*, std::uint8_t*, std::size_t, const LightnessLine&) {
    return 0;
}

}  // namespace zx::imaging::detail

#endif
