#include "platform/gdi/text_render.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zx::gdi::detail {

// 32-bit pixels are handled as one word: B, G, R, A in memory is A R G B from the high byte.
static_assert(std::endian::native == std::endian::little);

int runWidth(FontFace& face, const char32_t* chars, std::size_t count) {
    int width = 0;
    for (std::size_t i = 0; i < count; ++i)
        width += face.advance(chars[i]);
    return width;
}

void alignedOrigin(const RealizedFont& font, double x, double y, int width, UINT align,
                   double* originX, double* originY) {
    const FaceMetrics& m = font.face->metrics();
    double u = 0;
    if ((align & TA_CENTER) == TA_CENTER) {
        u = -(width / 2);
    } else if (align & TA_RIGHT) {
        u = -width;
    }
    double v = 0;  // from the reference point down to the baseline
    if ((align & TA_BASELINE) == TA_BASELINE) {
        v = 0;
    } else if (align & TA_BOTTOM) {
        v = -m.descent;
    } else {
        v = m.ascent;
    }
    const double c = font.face->baseCos(), s = font.face->baseSin();
    // The baseline runs along (cos, -sin) on the screen; "down" in the text is (sin, cos).
    *originX = x + u * c + v * s;
    *originY = y - u * s + v * c;
}

namespace {

int roundToInt(double v) {
    return int(std::lround(v));
}

// v / 255 rounded down, exact for every v a blend of two bytes can produce.
inline std::uint32_t div255(std::uint32_t v) {
    return (v + 1 + ((v + 1) >> 8)) >> 8;
}

// Mixes the text colour into a block of a surface by 8-bit coverage.
void blendBlock(Bitmap& surface, const RECT& area, int glyphX, int glyphY, const Glyph& g,
                COLORREF color) {
    const std::uint32_t r = GetRValue(color), gr = GetGValue(color), b = GetBValue(color);
    const std::uint32_t solid = b | (gr << 8) | (r << 16);
    for (LONG y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* cov = g.coverage.data() +
                                  std::size_t(y - glyphY) * std::size_t(g.width) +
                                  std::size_t(area.left - glyphX);
        if (surface.bitsPixel == 32) {
            // Coverage 0 leaves a pixel alone (alpha included); 255 writes the text colour.
            auto* p = reinterpret_cast<std::uint32_t*>(surface.row(y)) + area.left;
            const LONG n = area.right - area.left;
            for (LONG i = 0; i < n; ++i) {
                const std::uint32_t a = cov[i];
                if (a == 0) continue;
                if (a == 255) {
                    p[i] = solid;
                    continue;
                }
                const std::uint32_t na = 255 - a, d = p[i];
                const std::uint32_t nb = div255(b * a + (d & 255) * na + 127);
                const std::uint32_t ng = div255(gr * a + ((d >> 8) & 255) * na + 127);
                const std::uint32_t nr = div255(r * a + ((d >> 16) & 255) * na + 127);
                p[i] = nb | (ng << 8) | (nr << 16);  // alpha 0
            }
        } else {
            for (LONG x = area.left; x < area.right; ++x, ++cov)
                blendColor(surface, x, y, color, *cov);
        }
    }
}

void fillBlock(Bitmap& surface, const RECT& area, COLORREF color) {
    for (LONG y = area.top; y < area.bottom; ++y) {
        if (surface.bitsPixel == 32) {
            const std::uint32_t value = std::uint32_t(GetBValue(color)) |
                                        (std::uint32_t(GetGValue(color)) << 8) |
                                        (std::uint32_t(GetRValue(color)) << 16);
            auto* p = reinterpret_cast<std::uint32_t*>(surface.row(y)) + area.left;
            std::fill(p, p + (area.right - area.left), value);
        } else {
            for (LONG x = area.left; x < area.right; ++x)
                writeColor(surface, x, y, color);
        }
    }
}

// A solid rectangle given in the run's frame: u along the baseline from the origin, v down
// from it. Upright text fills device rectangles; rotated text fills the pixels whose centres
// fall inside the rotated rectangle.
void fillFrameRect(Bitmap& surface, const std::vector<RECT>& clip, const FontFace& face, double ox,
                   double oy, int u0, int v0, int u1, int v1, COLORREF color) {
    if (u0 >= u1 || v0 >= v1) return;
    if (!face.rotated()) {
        const LONG x = roundToInt(ox), y = roundToInt(oy);
        const RECT r{x + u0, y + v0, x + u1, y + v1};
        for (const RECT& c : clip) {
            const RECT part = intersect(r, c);
            if (!isEmpty(part)) fillBlock(surface, part, color);
        }
        return;
    }
    const double c = face.baseCos(), s = face.baseSin();
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const int u : {u0, u1}) {
        for (const int v : {v0, v1}) {
            const double x = ox + u * c + v * s, y = oy - u * s + v * c;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    const RECT box{LONG(std::floor(minX)), LONG(std::floor(minY)), LONG(std::ceil(maxX)) + 1,
                   LONG(std::ceil(maxY)) + 1};
    for (const RECT& cr : clip) {
        const RECT part = intersect(box, cr);
        for (LONG y = part.top; y < part.bottom; ++y) {
            for (LONG x = part.left; x < part.right; ++x) {
                const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
                const double u = dx * c - dy * s, v = dx * s + dy * c;
                if (u >= u0 && u < u1 && v >= v0 && v < v1) writeColor(surface, x, y, color);
            }
        }
    }
}

// Whether a glyph box `reach`, relative to the pen at (px, py), meets a rectangle of the clip.
bool meetsClip(const std::vector<RECT>& clip, const RECT& reach, int px, int py) {
    const RECT box{px + reach.left, py + reach.top, px + reach.right, py + reach.bottom};
    for (const RECT& cr : clip)
        if (!isEmpty(intersect(box, cr))) return true;
    return false;
}

}  // namespace

void drawRun(Bitmap& surface, const std::vector<RECT>& clip, RealizedFont& font, double originX,
             double originY, const char32_t* chars, std::size_t count, int width,
             const RunStyle& style) {
    if (clip.empty()) return;
    FontFace& face = *font.face;
    const FaceMetrics& m = face.metrics();
    const COLORREF color = style.color & 0xFFFFFF;
    if (style.opaque)
        fillFrameRect(surface, clip, face, originX, originY, 0, -m.ascent, width, m.descent,
                      style.background & 0xFFFFFF);

    const double c = face.baseCos(), s = face.baseSin();
    const bool rotated = face.rotated();
    const int x0 = roundToInt(originX), y0 = roundToInt(originY);
    int pen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const GlyphPlace& place = face.place(chars[i]);
        const int advance = place.advance;
        const int px = rotated ? roundToInt(originX + pen * c) : x0 + pen;
        const int py = rotated ? roundToInt(originY - pen * s) : y0;
        // Only a glyph whose box meets the clip is rendered.
        if (place.inked && (!place.boxKnown || meetsClip(clip, place.reach, px, py))) {
            const Glyph& g = face.glyph(chars[i]);
            const RECT box{px + g.left, py - g.top, px + g.left + g.width, py - g.top + g.height};
            for (const RECT& cr : clip) {
                const RECT part = intersect(box, cr);
                if (!isEmpty(part)) blendBlock(surface, part, box.left, box.top, g, color);
            }
        }
        if (style.underlined && style.underlined[i])
            fillFrameRect(surface, clip, face, originX, originY, pen, m.underlineOffset,
                          pen + advance, m.underlineOffset + m.underlineThickness, color);
        pen += advance;
    }
    if (font.underline)
        fillFrameRect(surface, clip, face, originX, originY, 0, m.underlineOffset, width,
                      m.underlineOffset + m.underlineThickness, color);
    if (font.strikeOut)
        fillFrameRect(surface, clip, face, originX, originY, 0, m.strikeOffset, width,
                      m.strikeOffset + m.strikeThickness, color);
}

}  // namespace zx::gdi::detail
