// The software blender: premultiplied pixels composited over a DC (through a 24-bit copy of
// the destination area) or straight into another image's pixels, with an opacity, an optional
// grey scale and an optional lightness change.
//
// Every channel is out = (d x k + s x op) \ 255 with k = 255 - A x op \ 255, counted as 255
// where a malformed source (a colour byte above its alpha) would carry it past. At op 255 this
// is d x (255 - A) \ 255 + s, an opaque source is copied, and a source of alpha 0 is skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/effects/grayscale_weights.h"
#include "imaging/image/gdi_raii.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"
#include "imaging/render/resample.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"

namespace zx::imaging {

namespace {

using detail::PixelRows;

inline std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// floor(x / 255) in both 16-bit halves at once; exact for halves up to 65534.
inline std::uint32_t Div255Pair(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline std::uint8_t Mix(int d, int s, int k, int op) {
    const int v = (d * k + s * op) / 255;
    return std::uint8_t(v > 255 ? 255 : v);
}

// The weight of the destination under a source of alpha a.
inline int Keep(int a, int op) {
    return 255 - a * op / 255;
}

// One pixel into 32-bit pixels: all four bytes mix alike.
inline void BlendPixel32(std::uint8_t* d, const std::uint8_t* s, int op) {
    const int a = s[3];
    if (a == 0) return;
    const std::uint32_t sp = Load32(s);
    if (a == 255 && op == 255) {
        Store32(d, sp);
        return;
    }
    const int k = Keep(a, op);
    if (s[0] <= a && s[1] <= a && s[2] <= a) {
        // Well-formed: every sum stays below 65280, so two channels share one word.
        const std::uint32_t dp = Load32(d);
        const std::uint32_t rb =
            (dp & 0x00FF00FFu) * std::uint32_t(k) + (sp & 0x00FF00FFu) * std::uint32_t(op);
        const std::uint32_t ag = ((dp >> 8) & 0x00FF00FFu) * std::uint32_t(k) +
                                 ((sp >> 8) & 0x00FF00FFu) * std::uint32_t(op);
        Store32(d, Div255Pair(rb) | (Div255Pair(ag) << 8));
    } else {
        for (int c = 0; c < 4; ++c)
            d[c] = Mix(d[c], s[c], k, op);
    }
}

#if defined(__SSE2__)
// floor(x / 255) in every 16-bit lane; exact for lanes up to 65534.
inline __m128i Div255Lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Two pixels widened to 16-bit lanes: (d x k + s x op) \ 255 with k from each pixel's alpha
// a (spread over its four lanes).
inline __m128i BlendTwo(__m128i d, __m128i s, __m128i a, __m128i op) {
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), Div255Lanes(_mm_mullo_epi16(a, op)));
    return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(d, k), _mm_mullo_epi16(s, op)));
}
#endif

// Into 32-bit pixels (a host image). The formula needs no special cases for well-formed
// pixels (alpha 0 keeps the destination, alpha 255 at full opacity copies), so four pixels go
// at once unless one of them has a colour byte above its alpha.
void BlendRow32(std::uint8_t* d, const std::uint8_t* s, int n, int op) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opacity = _mm_set1_epi16(short(op));
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, _MM_SHUFFLE(3, 3, 3, 3)),
                                                _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, _MM_SHUFFLE(3, 3, 3, 3)),
                                                _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i malformed =
            _mm_or_si128(_mm_cmpgt_epi16(slo, alo), _mm_cmpgt_epi16(shi, ahi));
        if (_mm_movemask_epi8(malformed) != 0) {
            for (int j = 0; j < 4; ++j)
                BlendPixel32(d + (i + j) * 4, s + (i + j) * 4, op);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(sp, zero)) == 0xFFFF) continue;  // all transparent
        std::uint8_t* dst = d + i * 4;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(dp, zero), slo, alo, opacity);
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(dp, zero), shi, ahi, opacity);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        BlendPixel32(d + i * 4, s + i * 4, op);
}

// The grey value of a premultiplied pixel, to the nearest integer (halves to even).
struct GreyWeights {
    double red[256], green[256], blue[256];
    explicit GreyWeights(int formula) {
        float r, g, b;
        GetGrayscaleWeights(formula, r, g, b);
        for (int v = 0; v < 256; ++v) {
            red[v] = double(v) * r;
            green[v] = double(v) * g;
            blue[v] = double(v) * b;
        }
    }
    int of(const std::uint8_t* s) const {
        const double g = std::nearbyint(red[s[2]] + green[s[1]] + blue[s[0]]);
        return int(std::clamp(g, 0.0, 255.0));
    }
};

void BlendGreyRow(std::uint8_t* d, const std::uint8_t* s, int n, int op, int bytesPerPixel,
                  const GreyWeights& grey) {
    const bool withAlpha = bytesPerPixel == 4;
    for (int i = 0; i < n; ++i, d += bytesPerPixel, s += 4) {
        const int a = s[3];
        if (a == 0) continue;
        const int g = grey.of(s);
        const int k = Keep(a, op);
        d[0] = Mix(d[0], g, k, op);
        d[1] = Mix(d[1], g, k, op);
        d[2] = Mix(d[2], g, k, op);
        if (withAlpha) d[3] = Mix(d[3], a, k, op);
    }
}

}  // namespace

bool cImage32::BlendSoftware(gdi::HDC destinationDC, ByteArray& pixels, int SrcX, int SrcY,
                             int destX, int destY, int destWidth, int destHeight, int opacity,
                             cImage32* destHostDIB, int grayScale, float LightAdjustment) {
    ByteArray copy = std::move(pixels);  // consumed by the blend whatever happens
    pixels.Erase();
    if (!destinationDC && !destHostDIB) return false;
    if (destWidth < 1 || destHeight < 1) return false;
    const int op = std::clamp(opacity, 0, 255);

    // The source: a prepared copy, the lightened rectangle of the picture, or the picture.
    if (copy.empty() && LightAdjustment != 0 && !std::isnan(LightAdjustment)) {
        if (!bits_) return false;
        int x = SrcX, y = SrcY;
        AdjustLightness(this, LightAdjustment, copy, x, y, destWidth, destHeight);
        if (copy.empty()) return false;
    }
    PixelRows source;
    std::int64_t left, top;  // the first pixel to read, counted from the top-left
    if (!copy.empty()) {
        source = detail::RowsOf(copy);
        left = 0;
        top = 0;
    } else {
        source = {bits_, width_, height_};
        left = SrcX;
        top = SrcY;
    }
    if (!source.bits) return false;
    std::int64_t x = destX, y = destY, w = destWidth, h = destHeight;
    if (x < 0) {
        left -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        h += y;
        y = 0;
    }
    // Never past the source, and with a host never past its edges.
    if (left < 0 || top < 0) return false;
    w = std::min<std::int64_t>(w, source.width - left);
    h = std::min<std::int64_t>(h, source.height - top);
    if (destHostDIB) {
        w = std::min<std::int64_t>(w, std::int64_t(destHostDIB->width_) - x);
        h = std::min<std::int64_t>(h, std::int64_t(destHostDIB->height_) - y);
    }
    if (w < 1 || h < 1) return false;

    const bool grey = grayScale != -1;
    std::optional<GreyWeights> weights;
    if (grey) weights.emplace(grayScale);
    const auto sourceRow = [&](std::int64_t i) {
        return source.row(source.height - 1 - (top + i)) + left * 4;
    };

    if (destHostDIB) {
        const PixelRows host{destHostDIB->bits_, destHostDIB->width_, destHostDIB->height_};
        for (std::int64_t i = 0; i < h; ++i) {
            std::uint8_t* d = host.row(host.height - 1 - (y + i)) + x * 4;
            if (grey) {
                BlendGreyRow(d, sourceRow(i), int(w), op, 4, *weights);
            } else {
                BlendRow32(d, sourceRow(i), int(w), op);
            }
        }
        return true;
    }

    // Onto a DC: read the area into a 24-bit copy, blend there, write it back.
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(gdi::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = gdi::LONG(w);
    info.bmiHeader.biHeight = gdi::LONG(h);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = gdi::BI_RGB;
    void* bits = nullptr;
    GdiObject section;
    {
        const WindowDC screen;
        section.reset(gdi::CreateDIBSection(screen.get(), &info, gdi::DIB_RGB_COLORS, &bits, 0, 0));
    }
    if (!section || !bits) return false;
    {
        const MemoryDC memory = MemoryDC::CompatibleWithScreen();
        if (!memory) return false;
        const Selection selected(memory.get(), section.get());
        if (!selected) return false;
        gdi::BitBlt(memory.get(), 0, 0, int(w), int(h), destinationDC, int(x), int(y),
                    gdi::SRCCOPY);
    }
    const std::int64_t stride = ScanlineWidth(24, w);
    auto* area = static_cast<std::uint8_t*>(bits);
    // Colour rows are widened to 32 bits for the blend and narrowed again: the 32-bit kernel
    // blends four pixels at once, which pays for the copies.
    std::vector<std::uint8_t> wide;
    if (!grey) wide.resize(std::size_t(w) * 4);
    for (std::int64_t i = 0; i < h; ++i) {
        std::uint8_t* d = area + (h - 1 - i) * stride;
        if (grey) {
            BlendGreyRow(d, sourceRow(i), int(w), op, 3, *weights);
            continue;
        }
        for (std::int64_t j = 0; j < w; ++j)
            std::memcpy(&wide[std::size_t(j) * 4], d + j * 3, 3);
        BlendRow32(wide.data(), sourceRow(i), int(w), op);
        for (std::int64_t j = 0; j < w; ++j)
            std::memcpy(d + j * 3, &wide[std::size_t(j) * 4], 3);
    }
    copy.Erase();
    gdi::SetDIBitsToDevice(destinationDC, int(x), int(y), gdi::DWORD(w), gdi::DWORD(h), 0, 0, 0,
                           gdi::UINT(h), bits, &info, gdi::DIB_RGB_COLORS);
    return true;
}

}  // namespace zx::imaging
