#include "controls/frame/frame_paint_font.h"

#include "platform/gdi/dc.h"

namespace zx::controls {

PaintFont::~PaintFont() {
    if (!font_) return;
    if (gdi::GetCurrentObject(dc_, gdi::OBJ_FONT) == font_ && original_)
        gdi::SelectObject(dc_, original_);
    gdi::DeleteObject(font_);
}

void PaintFont::Select(gdi::HDC dc, gdi::HFONT font) {
    if (!font) return;
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, font);
    if (!previous) {
        gdi::DeleteObject(font);
        return;
    }
    // Someone else's font (the surface's own, chosen again through its Font) is remembered,
    // not deleted.
    if (previous != font_) original_ = previous;
    if (font_) gdi::DeleteObject(font_);
    dc_ = dc;
    font_ = font;
}

}  // namespace zx::controls
