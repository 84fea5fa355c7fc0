// Small helpers shared by the font and text tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::test {

inline gdi::LOGFONT logFont(const char* face, gdi::LONG height, gdi::LONG weight = 400,
                            bool italic = false) {
    gdi::LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfQuality = gdi::ANTIALIASED_QUALITY;
    // A longer face is cut; the name stays terminated.
    std::memcpy(lf.lfFaceName, face,
                std::min(std::strlen(face), std::size_t(gdi::LF_FACESIZE - 1)));
    return lf;
}

// A font made from a LOGFONT and selected into a DC for the life of the object.
class ScopedFont {
  public:
    ScopedFont(gdi::HDC dc, const gdi::LOGFONT& lf) : dc_(dc), font_(gdi::CreateFontIndirect(&lf)) {
        previous_ = gdi::SelectObject(dc_, font_);
    }
    ~ScopedFont() {
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(font_);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    gdi::HFONT handle() const { return font_; }

  private:
    gdi::HDC dc_;
    gdi::HFONT font_;
    gdi::HGDIOBJ previous_ = 0;
};

// The bounding box of the pixels whose colour differs from `background` (alpha ignored);
// empty (all zero) when there are none.
inline gdi::RECT inkBox(const Canvas& canvas, gdi::COLORREF background) {
    gdi::RECT box{canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.color(x, y) == background) continue;
            box.left = std::min<gdi::LONG>(box.left, x);
            box.top = std::min<gdi::LONG>(box.top, y);
            box.right = std::max<gdi::LONG>(box.right, x + 1);
            box.bottom = std::max<gdi::LONG>(box.bottom, y + 1);
        }
    }
    if (box.left >= box.right) return gdi::RECT{};
    return box;
}

inline gdi::SIZE extentOf(gdi::HDC dc, std::string_view text) {
    gdi::SIZE size;
    gdi::GetTextExtentPoint32(dc, text, &size);
    return size;
}

inline gdi::TEXTMETRIC metricsOf(gdi::HDC dc) {
    gdi::TEXTMETRIC tm;
    gdi::GetTextMetrics(dc, &tm);
    return tm;
}

// Whether two canvases of the same size hold the same colours (alpha ignored).
inline bool sameColours(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.color(x, y) != b.color(x, y)) return false;
    return true;
}

}  // namespace zx::test
