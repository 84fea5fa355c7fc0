/*
 * Blends premultiplied B, G, R, A source pixels over one surface row with source-over, choosing a
 * routine by bits per pixel. 32-bit rows take a packed path that works on two channels per lane.
 * 24-bit rows blend each channel on its own, and other depths go through reading and writing
 * colour values.
 */
#include "platform/gdiplus/composite.h"

#include <algorithm>
#include <cstring>

namespace zx::gdiplus::detail {

namespace {

// x / 255 rounded to nearest, exact for x up to 255 * 255.
inline unsigned div255(unsigned x) {
    // Adding x / 256 before the final shift turns a divide by 256 into a rounded divide by 255:
    // 127 gives 0, 128 gives 1 and 65025 gives 255.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline std::uint8_t over(unsigned s, unsigned d, unsigned inverseAlpha) {
    return std::uint8_t(std::min(255u, s + div255(d * inverseAlpha)));
}

// One premultiplied pixel over another, two channels at a time in 16-bit lanes: the same
// rounding as over() above, and a per-byte saturating add so that additive pixels (colour
// above alpha) clip at 255 rather than spilling into the next channel.
inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t inv = 255 - (s >> 24);
    // Blue and red (bytes 0 and 2) each fit a 16-bit lane because d * inv is at most 65025; 0x80
    // per lane rounds as div255 does.
    std::uint32_t rb = (d & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    // Green and alpha are worked the same way but left in the upper byte of each lane, so no shift
    // back is needed.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    const std::uint32_t t = rb | ag;
    const std::uint32_t low = (s & 0x7F7F7F7Fu) + (t & 0x7F7F7F7Fu);
    const std::uint32_t top = (s ^ t) & 0x80808080u;
    const std::uint32_t carry = ((s & t) | (top & low)) & 0x80808080u;
    // Adds the low seven bits of each byte, restores the top bit by xor, and turns every byte that
    // carried out into 0xFF.
    return (low ^ top) | ((carry >> 7) * 0xFFu);
}

void onto32(std::uint8_t* d, int count, const std::uint8_t* s, std::ptrdiff_t step) {
    for (int i = 0; i < count; ++i, d += 4, s += step) {
        std::uint32_t sp, dp;
        std::memcpy(&sp, s, 4);
        std::memcpy(&dp, d, 4);
        dp = overPixel(sp, dp);
        std::memcpy(d, &dp, 4);
    }
}

void onto24(std::uint8_t* d, int count, const std::uint8_t* s, std::ptrdiff_t step) {
    for (int i = 0; i < count; ++i, d += 3, s += step) {
        const unsigned inv = 255 - s[3];
        d[0] = over(s[0], d[0], inv);
        d[1] = over(s[1], d[1], inv);
        d[2] = over(s[2], d[2], inv);
    }
}

void ontoOther(gdi::detail::Bitmap& surface, int y, int x, int count, const std::uint8_t* s,
               std::ptrdiff_t step) {
    for (int i = 0; i < count; ++i, s += step) {
        // An all-zero source pixel leaves the surface unchanged, so no read or write is spent on
        // it.
        if ((s[0] | s[1] | s[2] | s[3]) == 0) continue;
        const gdi::COLORREF under = gdi::detail::readColor(surface, x + i, y);
        const unsigned inv = 255 - s[3];
        gdi::detail::writeColor(
            surface, x + i, y,
            gdi::RGB(over(s[2], gdi::GetRValue(under), inv), over(s[1], gdi::GetGValue(under), inv),
                     over(s[0], gdi::GetBValue(under), inv)));
    }
}

}  // namespace

void compositeSpan(gdi::detail::Bitmap& surface, int y, int x, int count, const std::uint8_t* src,
                   std::ptrdiff_t srcStep) {
    std::uint8_t* row = surface.row(y);
    switch (surface.bitsPixel) {
        case 32:
            onto32(row + std::ptrdiff_t(x) * 4, count, src, srcStep);
            break;
        case 24:
            onto24(row + std::ptrdiff_t(x) * 3, count, src, srcStep);
            break;
        default:
            ontoOther(surface, y, x, count, src, srcStep);
            break;
    }
}

}  // namespace zx::gdiplus::detail
