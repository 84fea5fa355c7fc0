/*
 * Saturation, hue and brightness changes that read the bitmap selected into one DC and write the
 * bitmap of another, exported by name under ordinals 1 to 3. Each call takes both bitmaps from
 * usableSurfaces, answers 0 unless both are 24-bit or 32-bit, and covers only the width and height
 * they share. forEachPixel passes each pixel's channels as ints to a change and clamps what comes
 * back to bytes, while brightness has a row-at-a-time path for two 32-bit bitmaps. On success each
 * answers 1.
 */
#include "platform/adjust/adjust.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/gdi/objects.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zx::adjust {

namespace {

using gdi::detail::Bitmap;

std::uint8_t clampByte(int v) {
    return std::uint8_t(std::clamp(v, 0, 255));
}

// The bitmaps selected into the two DCs, both null unless each is 24-bit or 32-bit.
std::pair<const Bitmap*, Bitmap*> usableSurfaces(gdi::HDC source, gdi::HDC destination) {
    const gdi::detail::DC* sdc = gdi::detail::findDC(source);
    const gdi::detail::DC* ddc = gdi::detail::findDC(destination);
    const Bitmap* from = sdc ? gdi::detail::surfaceOf(*sdc) : nullptr;
    Bitmap* to = ddc ? gdi::detail::surfaceOf(*ddc) : nullptr;
    const auto usable = [](const Bitmap* b) {
        return b && (b->bitsPixel == 32 || b->bitsPixel == 24);
    };
    if (!usable(from) || !usable(to)) return {nullptr, nullptr};
    return {from, to};
}

// Runs `change(b, g, r)` (channels in, channels out) over every pixel both DCs' bitmaps share.
template <typename Change>
std::int32_t forEachPixel(gdi::HDC source, gdi::HDC destination, std::int32_t* result,
                          Change change) {
    if (result) *result = 0;
    const auto [from, to] = usableSurfaces(source, destination);
    if (!from) return 0;
    const int width = std::min(from->width, to->width);
    const int height = std::min(from->height, to->height);
    // Bytes per pixel, 3 or 4; the two bitmaps may differ in depth.
    const int fromStep = from->bitsPixel / 8, toStep = to->bitsPixel / 8;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = from->row(y);
        std::uint8_t* d = to->row(y);
        for (int x = 0; x < width; ++x, s += fromStep, d += toStep) {
            int b = s[0], g = s[1], r = s[2];
            change(b, g, r);
            d[0] = clampByte(b);
            d[1] = clampByte(g);
            d[2] = clampByte(r);
            // Alpha is copied only between two 32-bit bitmaps, and not in place, where it is
            // already right; a 24-bit source leaves the destination's alpha as it was.
            if (toStep == 4 && fromStep == 4 && s != d) d[3] = s[3];
        }
    }
    if (result) *result = 1;
    return 1;
}

// One row of 32-bit pixels with `amount` (-255..255) added to each colour channel and limited
// to 0..255, alpha as it was: the bytes' saturating add, or subtract, four pixels at a time.
void brightenRow32(const std::uint8_t* s, std::uint8_t* d, int width, int amount) {
    int x = 0;
#if defined(__SSE2__)
    // abs(amount), at most 255, repeated in the three colour bytes of each pixel; the alpha byte
    // is zero, so the saturating add or subtract leaves alpha unchanged.
    const __m128i step = _mm_set1_epi32(std::int32_t(std::uint32_t(std::abs(amount)) * 0x010101u));
    for (; x + 4 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i out = amount >= 0 ? _mm_adds_epu8(v, step) : _mm_subs_epu8(v, step);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), out);
    }
#endif
    // The remaining pixels, or all of them without SSE2, give the same bytes: clampByte(20 - 30)
    // is 0, as is the saturating subtract.
    for (; x < width; ++x)
        for (int c = 0; c < 4; ++c)
            d[4 * x + c] = c == 3 ? s[4 * x + 3] : clampByte(s[4 * x + c] + amount);
}

int luma(int b, int g, int r) {
    // The weights sum to 256, so a grey pixel gives back its own value.
    return (77 * r + 150 * g + 29 * b) >> 8;
}

}  // namespace

std::int32_t GPX_Saturation(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                            std::int32_t* result) {
    amount = std::clamp(amount, -255, 512);
    // The scale in 1/256: -255 gives 0 (full grey) and 512 gives 768. Example: b 200, g 100, r 50
    // has luma 96; at scale 512 blue becomes 96 + 104 x 2 = 304, clamped to 255.
    const int scale = amount < 0 ? 256 + int(std::lround(amount * 256.0 / 255.0)) : 256 + amount;
    return forEachPixel(source, destination, result, [scale](int& b, int& g, int& r) {
        const int l = luma(b, g, r);
        // Arithmetic shift of a negative product floors; the symmetric division keeps grey exact.
        b = l + (b - l) * scale / 256;
        g = l + (g - l) * scale / 256;
        r = l + (r - l) * scale / 256;
    });
}

std::int32_t GPX_Hue(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                     std::int32_t* result) {
    amount = std::clamp(amount, 0, 350);
    // Amount 175 is no turn; 0 and 350 each reach a half turn, one each way, in steps of about
    // 1.03 degrees.
    const double angle = (amount - 175) * 360.0 / 350.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // The luminance-preserving hue rotation (weights 0.213, 0.715, 0.072), in 1/4096 steps.
    const double m[3][3] = {{0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715,
                             0.072 - c * 0.072 + s * 0.928},
                            {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140,
                             0.072 - c * 0.072 - s * 0.283},
                            {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715,
                             0.072 + c * 0.928 + s * 0.072}};
    int k[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            k[i][j] = int(std::lround(m[i][j] * 4096));
    if (amount == 175) {
        // Exactly the identity, without rounding the matrix.
        return forEachPixel(source, destination, result, [](int&, int&, int&) {});
    }
    return forEachPixel(source, destination, result, [&k](int& b, int& g, int& r) {
        // The originals are kept because r is overwritten before g and b use it; results outside
        // 0..255 are clamped by forEachPixel.
        const int r0 = r, g0 = g, b0 = b;
        r = (k[0][0] * r0 + k[0][1] * g0 + k[0][2] * b0 + 2048) >> 12;
        g = (k[1][0] * r0 + k[1][1] * g0 + k[1][2] * b0 + 2048) >> 12;
        b = (k[2][0] * r0 + k[2][1] * g0 + k[2][2] * b0 + 2048) >> 12;
    });
}

std::int32_t GPX_Brightness(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                            std::int32_t* result) {
    amount = std::clamp(amount, -255, 255);
    // Brightening runs for every band of some backgrounds, so 32-bit pictures take a row at once.
    if (const auto [from, to] = usableSurfaces(source, destination);
        from && from->bitsPixel == 32 && to->bitsPixel == 32) {
        // Only a pair of 32-bit bitmaps gets here; other pairs take forEachPixel below, which
        // answers 0 for an unusable one.
        const int width = std::min(from->width, to->width);
        const int height = std::min(from->height, to->height);
        for (int y = 0; y < height; ++y)
            brightenRow32(from->row(y), to->row(y), width, amount);
        if (result) *result = 1;
        return 1;
    }
    return forEachPixel(source, destination, result, [amount](int& b, int& g, int& r) {
        b += amount;
        g += amount;
        r += amount;
    });
}

// Each entry gives the exported name, its ordinal and the function's address as a FARPROC.
std::vector<kernel::LibraryExport> Exports() {
    return {
        {"GPX_Brightness", 1, reinterpret_cast<kernel::FARPROC>(&GPX_Brightness)},
        {"GPX_Hue", 2, reinterpret_cast<kernel::FARPROC>(&GPX_Hue)},
        {"GPX_Saturation", 3, reinterpret_cast<kernel::FARPROC>(&GPX_Saturation)},
    };
}

}  // namespace zx::adjust
