// Fonts from a LOGFONT, and what a DC's font reports about itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"

namespace zx::gdi {

using namespace detail;

namespace {

// Sizes beyond this many pixels per em are drawn at this size: nothing the program draws comes
// near it, and it bounds the memory a single glyph can take.
constexpr std::int64_t kMaxPixelsPerEm = 2048;
// A LOGFONT height of 0 asks for the default size: a 16-pixel cell.
constexpr LONG kDefaultCellHeight = 16;

constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for proportional fonts, as on the platform
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

int clampPpem(double v) {
    if (!(v >= 1.0)) return 1;
    return int(std::min<double>(kMaxPixelsPerEm, std::lround(v)));
}

// Cuts a face name to what the LOGFONT field holds, never in the middle of a UTF-8 sequence.
void cutFaceName(char (&name)[LF_FACESIZE]) {
    std::size_t n = strnlen(name, LF_FACESIZE);
    if (n > LF_FACESIZE - 1) {
        n = LF_FACESIZE - 1;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(name + n, 0, LF_FACESIZE - n);
}

// The pixel sizes of the em for a LOGFONT in a face with these design units.
void pixelSizes(const LOGFONT& lf, const FontFace::Design& d, int* ppemX, int* ppemY) {
    const std::int64_t height = lf.lfHeight;
    if (height < 0) {
        *ppemY = clampPpem(double(-height));
    } else {
        // A positive height is the cell (ascent + descent): scale the em to fit it.
        const double cell = height == 0 ? kDefaultCellHeight : double(height);
        *ppemY = clampPpem(cell * d.unitsPerEm / (double(d.ascent) + d.descent));
    }
    *ppemX = *ppemY;
    if (lf.lfWidth != 0) {
        // A width asks for that average character width: widen or narrow the em to get it.
        const double width = std::abs(double(lf.lfWidth));
        const double average = d.xAvgCharWidth > 0 ? d.xAvgCharWidth : d.unitsPerEm / 2.0;
        *ppemX = clampPpem(width * d.unitsPerEm / average);
    }
}

TEXTMETRIC metricsOf(const LOGFONT& lf, const FaceMetrics& m) {
    TEXTMETRIC tm;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmHeight = m.ascent + m.descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - m.emHeight);
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = lf.lfWeight >= 600 ? FW_BOLD : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH);
    tm.tmCharSet = 0;
    return tm;
}

}  // namespace

namespace detail {

RealizedFont* realizeFont(HFONT handle) {
    Font* font = findFont(handle);
    if (!font) return nullptr;
    if (font->realized) return static_cast<RealizedFont*>(font->realized.get());
    const LOGFONT& lf = font->logfont;
    ResolvedFont resolved;
    FontFace::Design design;
    if (!ResolveFont(lf, &resolved) ||
        !FontFace::design(resolved.file, resolved.faceIndex, &design))
        return nullptr;
    FontFace::Key key;
    key.file = resolved.file;
    key.faceIndex = resolved.faceIndex;
    pixelSizes(lf, design, &key.ppemX, &key.ppemY);
    key.escapement = int(((std::int64_t(lf.lfEscapement) % 3600) + 3600) % 3600);
    key.syntheticBold = resolved.syntheticBold;
    key.syntheticItalic = resolved.syntheticItalic;
    auto face = FontFace::get(key);
    if (!face) return nullptr;
    auto realized = std::make_shared<RealizedFont>();
    realized->metrics = metricsOf(lf, face->metrics());
    realized->face = std::move(face);
    realized->faceName = visibleFaceName(lf, resolved);
    realized->resolved = std::move(resolved);
    realized->underline = lf.lfUnderline != 0;
    realized->strikeOut = lf.lfStrikeOut != 0;
    RealizedFont* result = realized.get();
    font->realized = std::move(realized);
    return result;
}

RealizedFont* realizedFontOf(const DC& dc) {
    if (RealizedFont* f = realizeFont(dc.font)) return f;
    return realizeFont(GetStockObject(SYSTEM_FONT));
}

}  // namespace detail

HFONT CreateFontIndirect(const LOGFONT* logfont) {
    if (!logfont) return 0;
    auto font = std::make_unique<Font>();
    font->logfont = *logfont;
    cutFaceName(font->logfont.lfFaceName);
    return add(std::move(font));
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
    const DC* dc = findDC(handle);
    if (!dc || !metrics) return false;
    const RealizedFont* font = realizedFontOf(*dc);
    if (!font) return false;
    *metrics = font->metrics;
    return true;
}

int GetTextFace(HDC handle, int bufferSize, char* name) {
    const DC* dc = findDC(handle);
    if (!dc) return 0;
    const RealizedFont* font = realizedFontOf(*dc);
    if (!font) return 0;
    const std::string& face = font->faceName;
    if (!name) return int(face.size()) + 1;
    if (bufferSize <= 0) return 0;
    std::size_t n = std::min(face.size(), std::size_t(bufferSize) - 1);
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(name, face.data(), n);
    name[n] = '\0';
    return int(n) + 1;
}

}  // namespace zx::gdi
