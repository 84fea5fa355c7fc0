// Drawing and measuring one line of text at a point.
#include <cmath>
#include <string>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_render.h"

namespace zx::gdi {

using namespace detail;

BOOL GetTextExtentPoint32(HDC handle, std::string_view text, SIZE* size) {
    const DC* dc = findDC(handle);
    if (!dc || !size) return false;
    RealizedFont* font = realizedFontOf(*dc);
    if (!font) return false;
    // Kept per thread and reused across calls, so calls on different threads never share the
    // decoded buffer.
    static thread_local std::u32string chars;
    platform::DecodeUtf8(text, chars);
    size->cx = runWidth(*font->face, chars.data(), chars.size());
    size->cy = font->metrics.tmHeight;
    return true;
}

BOOL TextOut(HDC handle, int x, int y, std::string_view text) {
    DC* dc = findDC(handle);
    if (!dc) return false;
    RealizedFont* font = realizedFontOf(*dc);
    if (!font) return false;
    static thread_local std::u32string chars;
    platform::DecodeUtf8(text, chars);
    // The width is needed both to align the origin and to advance the current position, so it is
    // measured before anything is drawn.
    const int width = runWidth(*font->face, chars.data(), chars.size());

    Bitmap* surface = surfaceOf(*dc);
    if (!surface) return false;

    // With TA_UPDATECP the text starts at the current position, which moves past it.
    const bool updateCp = (dc->textAlign & TA_UPDATECP) != 0;
    const double refX = updateCp ? dc->current.x : x;
    const double refY = updateCp ? dc->current.y : y;
    double ox = 0, oy = 0;
    // Turns the reference point into the pen origin on the baseline, shifting it along and across
    // the possibly rotated baseline as the alignment says.
    alignedOrigin(*font, refX, refY, width, dc->textAlign, &ox, &oy);
    if (updateCp && (dc->textAlign & TA_CENTER) != TA_CENTER) {
        // For example, upright text 40 pixels wide with TA_RIGHT moves current.x back by 40, and
        // with left alignment forward by 40; centred text leaves the current position where it
        // was.
        const int along = (dc->textAlign & TA_RIGHT) ? -width : width;
        dc->current.x += LONG(std::lround(along * font->face->baseCos()));
        dc->current.y -= LONG(std::lround(along * font->face->baseSin()));
    }

    const std::vector<RECT> clip = drawableRects(*dc, *surface, surface->bounds());
    RunStyle style;
    style.color = dc->textColor;
    style.opaque = dc->bkMode == OPAQUE;
    style.background = dc->bkColor;
    drawRun(*surface, clip, *font, ox, oy, chars.data(), chars.size(), width, style);
    return true;
}

}  // namespace zx::gdi
